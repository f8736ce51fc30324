/*
 * Each click flips spineIsOpen first, and both the optional object and the figure follow that
 * flag, so the object still toggles without a usable figure. The completion listener stays
 * attached from Start to OnDestroy.
 */
#include "props/players/Toys_SpineCollBtn.h"

#include "props/players/PlayerParts.h"

void Toys_SpineCollBtn::Start() {
    MyCollButton::Start();
    skeletonAni =
        players::ListenToChildFigure(this, spineName, "Toys_SpineCollBtn", &Toys_SpineCollBtn::OnComplete);
    OnMouseClick.Add(this, &Toys_SpineCollBtn::OnClick);
}

void Toys_SpineCollBtn::OnDestroy() {
    MyCollButton::OnDestroy();
    if (engine::SkeletonAnimation* s = skeletonAni.Get())
        s->state().Complete.Remove(this, &Toys_SpineCollBtn::OnComplete);
}

void Toys_SpineCollBtn::OnClick() {
    spineIsOpen = !spineIsOpen;
    if (engine::GameObject* o = gameObj.Get()) o->SetActive(spineIsOpen);
    engine::SkeletonAnimation* s = skeletonAni.Get();
    if (s && s->valid()) s->state().SetAnimation(0, spineIsOpen ? openName : closeName, !isOneLoop);
}

void Toys_SpineCollBtn::OnComplete(engine::TrackEntry* entry) {
    engine::SkeletonAnimation* s = skeletonAni.Get();
    // The name test keeps a finished closing from starting the loop. With isOneLoop false the
    // opening repeats by itself and must not be replaced.
    if (s && entry && isOneLoop && entry->animationName() == openName)
        s->state().SetAnimation(0, loopName, true);
}
