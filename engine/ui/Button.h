// A button: raises onClick (scene-wired calls first, then runtime listeners)
// when a pointer presses and releases over it, while it is interactable and
// enabled on an active object. It also tracks whether it is pressed or
// hovered, for code that shows those states.
#pragma once

#include "engine/asset/Registry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Button : public Component,
               public IPointerClickHandler,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler {
public:
    SceneEvent<> onClick;
    bool interactable = true;
    // The graphic that shows the button; the image on the object when unset.
    Ref<Graphic> targetGraphic;

    bool isPressed() const { return pressed_; }
    bool isHighlighted() const { return hovered_; }
    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    // Clicks as a pointer would (logs and does nothing when not interactable).
    void Press();

    void OnPointerClick(PointerEventData& e) override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    // Picks up the graphic on the object when none was set.
    void Awake() override;
    // Forgets pressed and hovered states.
    void OnDisable() override;

private:
    bool pressed_ = false;
    bool hovered_ = false;
};

}  // namespace engine
