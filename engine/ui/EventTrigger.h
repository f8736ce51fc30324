// Binds pointer events on its object to scene-wired listeners: each entry
// names an event type and the calls to make (scene-wired first, then
// runtime). Like any handler it takes the events it implements, so an event
// trigger also takes drags from a scroll view above it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/asset/Registry.h"
#include "engine/core/Component.h"
#include "engine/data/Enum.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

PP_ENUM(EventTriggerType, PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick, Drag, Drop, Scroll,
        UpdateSelected, Select, Deselect, Move, InitializePotentialDrag, BeginDrag, EndDrag, Submit, Cancel);

class EventTrigger : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler {
public:
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        SceneEvent<PointerEventData&> callback;
    };
    std::vector<Entry> triggers;

    // Adds a runtime listener to the first entry of the type (made when missing).
    void AddListener(EventTriggerType type, const std::string& id, std::function<void(PointerEventData&)> fn);

    void OnPointerEnter(PointerEventData& e) override { Fire(EventTriggerType::PointerEnter, e); }
    void OnPointerExit(PointerEventData& e) override { Fire(EventTriggerType::PointerExit, e); }
    void OnPointerDown(PointerEventData& e) override { Fire(EventTriggerType::PointerDown, e); }
    void OnPointerUp(PointerEventData& e) override { Fire(EventTriggerType::PointerUp, e); }
    void OnPointerClick(PointerEventData& e) override { Fire(EventTriggerType::PointerClick, e); }
    void OnInitializePotentialDrag(PointerEventData& e) override {
        Fire(EventTriggerType::InitializePotentialDrag, e);
    }
    void OnBeginDrag(PointerEventData& e) override { Fire(EventTriggerType::BeginDrag, e); }
    void OnDrag(PointerEventData& e) override { Fire(EventTriggerType::Drag, e); }
    void OnEndDrag(PointerEventData& e) override { Fire(EventTriggerType::EndDrag, e); }
    void OnDrop(PointerEventData& e) override { Fire(EventTriggerType::Drop, e); }

private:
    void Fire(EventTriggerType type, PointerEventData& e);
};

// Scene form of an entry: { "eventID": "PointerDown" or 2, "callback": { "calls": [...] } }.
template <>
struct FieldCodec<EventTrigger::Entry> {
    static bool Read(EventTrigger::Entry& v, const Json& j, ReadContext& ctx);
    static void Copy(const EventTrigger::Entry& s, EventTrigger::Entry& d, const CopyContext& ctx);
    static Json Write(const EventTrigger::Entry& v);
};

}  // namespace engine
