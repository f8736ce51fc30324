/*
 * Chains three tweens, each started when the one before completes: RotMove swings out, OnLoop goes
 * back and forth and Settle returns to zero. They share rotTween, so one handle reaches whichever
 * stage is running. RotMove locks the button and the end of Settle frees it.
 */
#include "props/switchers/PendantItem.h"

#include "engine/tween/Tween.h"
#include "play/MyCollButton.h"

void PendantItem::Start() {
    if (auto* button = GetComponent<MyCollButton>()) button->OnMouseClick.Add(this, &PendantItem::RotMove);
}

void PendantItem::OnDestroy() { rotTween.Kill(); }

void PendantItem::SetCanClick(bool can) {
    if (auto* button = GetComponent<MyCollButton>()) button->canClick = can;
}

void PendantItem::RotMove() {
    SetCanClick(false);
    if (effect) effect->SetActive(true);
    // PendantCollManager calls RotMove directly, past the button lock, so a swing may already be
    // running here.
    rotTween.Kill();
    engine::Ref<PendantItem> self(this);
    rotTween = engine::tween::LocalRotate(transform(), {0, 0, RotMax}, kOutSeconds).OnComplete([self] {
        if (self) self->OnLoop(self->transform());
    });
}

void PendantItem::OnLoop(engine::Transform* trans) {
    if (!trans) return;
    engine::Ref<PendantItem> self(this);
    engine::Ref<engine::GameObject> swung(trans->gameObject());
    rotTween = engine::tween::LocalRotate(trans, {0, 0, -RotMax}, kLegSeconds)
                   .SetLoops(kLegs, engine::LoopType::Yoyo)
                   .OnComplete([self, swung] {
                       if (self && swung) self->Settle(swung->transform());
                   });
}

void PendantItem::Settle(engine::Transform* trans) {
    engine::Ref<PendantItem> self(this);
    rotTween = engine::tween::LocalRotate(trans, {0, 0, 0}, kOutSeconds).OnComplete([self] {
        if (!self) return;
        self->SetCanClick(true);
        if (self->effect) self->effect->SetActive(false);
    });
}
