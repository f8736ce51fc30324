// The pointer side of the UI layer. Every frame, right after the collider
// events of the input phase, each touch (pointer id = finger id) — or, with
// no touches, the mouse (pointer id -1) — is ray cast against the canvases and
// turned into events:
//   down     to the nearest down handler up the parent chain at the press;
//   up       to the object that took the press, at release;
//   click    to it as well, when the release is over that same object and no
//            drag by another object took the press over;
//   enter / exit to each object entering / leaving the chain under the pointer;
//   begin-drag once the pointer has moved pixelDragThreshold (10) pixels from
//            the press, then drag every frame it moves, end-drag at release,
//            all to the nearest drag handler up the chain at the press.
// The dispatcher runs whether or not an EventSystem component exists; the
// component only carries settings and the selection.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class EventSystem : public Component {
public:
    int pixelDragThreshold = 10;
    bool sendNavigationEvents = true;
    Ref<GameObject> firstSelectedGameObject;

    GameObject* currentSelectedGameObject() const { return selected_.Get(); }
    void SetSelectedGameObject(GameObject* o) { selected_ = o; }

    // The first enabled event system, or none.
    static EventSystem* current();
    // Every UI hit at the screen point, front to back: canvas order (overlays
    // over camera canvases, then camera depth, then sorting order), then
    // hierarchy with the last drawn first.
    static std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
    // Whether any hit at the point is an object of that exact name.
    static bool IsPointOverObjectNamed(Vector2 screenPoint, std::string_view name);
    // Whether the pointer was over a UI object at the last dispatch; a pointer
    // released this frame still counts until the next one.
    static bool IsPointerOverGameObject(int pointerId = -1);
    // The pointer's state as of the last dispatch; none for an unknown pointer.
    static const PointerEventData* PointerData(int pointerId);

    // Selects firstSelectedGameObject when nothing is selected.
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<GameObject> selected_;
};

}  // namespace engine
