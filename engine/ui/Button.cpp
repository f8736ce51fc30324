#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

namespace engine {

void Button::Press() {
    if (!IsInteractable()) {
        LogInfo("Button '" + (gameObject() ? gameObject()->name() : std::string("?")) +
                "' is not interactable");
        return;
    }
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) onClick.Invoke();
}

void Button::OnPointerDown(PointerEventData&) {
    if (IsInteractable()) pressed_ = true;
}

void Button::OnPointerUp(PointerEventData&) { pressed_ = false; }
void Button::OnPointerEnter(PointerEventData&) { hovered_ = true; }
void Button::OnPointerExit(PointerEventData&) { hovered_ = false; }

void Button::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Button::OnDisable() {
    pressed_ = false;
    hovered_ = false;
}

}  // namespace engine
