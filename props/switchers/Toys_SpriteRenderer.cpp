/*
 * Touch-down and touch-up both lead to Show, which enables one of two displays and disables the
 * other.
 */
#include "props/switchers/Toys_SpriteRenderer.h"

#include "engine/render/SpriteRenderer.h"
#include "play/Toys.h"

void Toys_SpriteRenderer::Start() {
    Toys* toy = GetComponent<Toys>();
    if (!toy) return;
    engine::Ref<Toys_SpriteRenderer> self(this);
    toy->MyOnTouchDown.AddListener({GetHandle(), "Toys_SpriteRenderer.down"}, [self] {
        if (self) self->Show(true);
    });
    toy->MyOnTouchUp.AddListener({GetHandle(), "Toys_SpriteRenderer.up"}, [self] {
        if (self) self->Show(false);
    });
}

void Toys_SpriteRenderer::Show(bool held) {
    auto* own = GetComponent<engine::SpriteRenderer>();
    // Looked up on each call, so a change of first child counts from the next touch.
    engine::Transform* first = transform()->childCount() > 0 ? transform()->GetChild(0) : nullptr;
    auto* child = first ? first->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
    // Both displays are required, since hiding one without the other to replace it would leave the
    // toy invisible.
    if (!own || !child) return;
    own->SetEnabled(!held);
    child->SetEnabled(held);
}
