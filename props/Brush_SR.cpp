/*
 * Hooks the brush to a UI button, a MyCollButton or both, and warns only when it has neither.
 */
#include "props/Brush_SR.h"

#include "play/MyCollButton.h"
#include "props/MyPainter_SR.h"

void Brush_SR::OnClick() { Toggle(); }

void Brush_SR::Subscribe() {
    bool listens = ListenToButton();
    if (auto* coll = gameObject()->GetComponent<MyCollButton>()) {
        coll->OnMouseClick.Add("Brush_SR", ClickListener());
        listens = true;
    }
    if (!listens) engine::LogWarning("Brush_SR: " + gameObject()->name() + " has no button; it cannot be chosen");
}
