/*
 * Start attaches the completion listener once for the object's whole life, and OnDestroy takes it
 * off, because the event belongs to the figure's state and not to this button. A click sets
 * openName on track 0, and its completion hands over to endName.
 */
#include "props/players/Toys_SpineClickBtn.h"

#include "props/players/PlayerParts.h"

void Toys_SpineClickBtn::Start() {
    MyCollButton::Start();
    spine_animation =
        players::ListenToChildFigure(this, spineName, "Toys_SpineClickBtn", &Toys_SpineClickBtn::OnComplete);
    OnMouseClick.Add(this, &Toys_SpineClickBtn::OnClick);
}

void Toys_SpineClickBtn::OnDestroy() {
    MyCollButton::OnDestroy();
    if (engine::SkeletonAnimation* s = spine_animation.Get())
        s->state().Complete.Remove(this, &Toys_SpineClickBtn::OnComplete);
}

void Toys_SpineClickBtn::OnClick() {
    engine::SkeletonAnimation* s = spine_animation.Get();
    if (!s || !s->valid()) return;
    s->state().SetAnimation(0, openName, false);
    s->loop = false;
}

void Toys_SpineClickBtn::OnComplete(engine::TrackEntry*) {
    engine::SkeletonAnimation* s = spine_animation.Get();
    if (s && !endName.empty()) s->state().SetAnimation(0, endName, true);
}
