/*
 * PlayEffect keeps no lock, so a click during the animation sets it again from the start. The
 * effect object is shown even when the skeleton is missing or not valid, and nothing here hides it
 * again.
 */
#include "props/players/Spine_CollBtn_Effect.h"

#include "play/MyCollButton.h"
#include "props/players/PlayerParts.h"

void Spine_CollBtn_Effect::Start() {
    if (!skeanimation) skeanimation = players::SkeletonAtOrBelow(this, "Spine_CollBtn_Effect");
    if (MyCollButton* b = gameObject()->GetComponent<MyCollButton>())
        b->OnMouseClick.Add(this, &Spine_CollBtn_Effect::PlayEffect);
    else
        engine::LogWarning("Spine_CollBtn_Effect: " + gameObject()->name() + " has no MyCollButton");
}

void Spine_CollBtn_Effect::PlayEffect() {
    if (engine::SkeletonAnimation* s = skeanimation.Get(); s && s->valid())
        s->state().SetAnimation(0, ClickAniName, false);
    if (engine::GameObject* o = effect.Get()) o->SetActive(true);
}
