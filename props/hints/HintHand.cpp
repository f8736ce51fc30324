/*
 * Taps by turning the hand between a lifted angle of -20 degrees and a pressed angle of 0. The
 * routine calls HandsDown and HandsUp in turn, and both use one tween slot, so a new move cuts off
 * the one before. The waits must therefore outlast the moves they follow.
 */
#include "props/hints/HintHand.h"

#include "frame/CoroutineUtils.h"

void HintHand::Reset() {
    if (engine::Transform* t = transform()->Find("ClickHint"))
        Click_Partic = t->gameObject()->GetComponent<engine::ParticleSystem>();
    if (engine::Transform* t = transform()->Find("Hand")) hand_Tf = t->gameObject();
}

void HintHand::OnDestroy() { CoroutineUtils::StopCorounine_z(clickCoro); }

void HintHand::HandsDown(float delayDown, bool showClickEffect) {
    handRotateTween.Kill();
    if (!hand_Tf) return;
    hand_Tf->SetActive(true);
    engine::Transform* hand = hand_Tf->transform();
    // Snaps to the lifted pose first, so a press covers the full 20 degrees wherever the hand was.
    hand->SetLocalEulerAngles({0, 0, kLiftedZ});
    engine::Ref<engine::ParticleSystem> burst = Click_Partic;
    handRotateTween = engine::tween::LocalRotate(hand, {0, 0, 0}, kMoveSeconds);
    handRotateTween.SetDelay(delayDown).SetEase(engine::Ease::InQuad).OnComplete([burst, showClickEffect] {
        if (showClickEffect && burst) burst->Play();
    });
}

// Mirrors HandsDown: snaps to the pressed pose, then lifts. Without a hand, onUped is not called.
void HintHand::HandsUp(float delayUp, CallBack<> onUped) {
    handRotateTween.Kill();
    if (!hand_Tf) return;
    engine::Transform* hand = hand_Tf->transform();
    hand->SetLocalEulerAngles({0, 0, 0});
    handRotateTween = engine::tween::LocalRotate(hand, {0, 0, kLiftedZ}, kMoveSeconds);
    handRotateTween.SetDelay(delayUp).SetEase(engine::Ease::OutQuad).OnComplete([onUped] { InvokeCallBack(onUped); });
}

void HintHand::ClickHint() {
    CoroutineUtils::StopCorounine_z(clickCoro);
    clickCoro = CoroutineUtils::StartCoroutine_z(Tapping(engine::Ref<HintHand>(this)));
}

void HintHand::StopClickHint() {
    CoroutineUtils::StopCorounine_z(clickCoro);
    clickCoro = {};
    handRotateTween.Kill();
    // The hand is left in the pressed pose and stays visible.
    if (hand_Tf) hand_Tf->transform()->SetLocalEulerAngles({0, 0, 0});
}

engine::Routine HintHand::Tapping(engine::Ref<HintHand> self) {
    while (self) {
        if (self->hand_Tf) self->hand_Tf->SetActive(true);
        self->HandsDown(kPressDelay, true);
        // Waits are named locals: the compiler in use mishandles temporaries inside co_await.
        engine::Wait pressed = engine::WaitForSeconds(kDownHold);
        co_await pressed;
        if (!self) co_return;
        self->HandsUp(0, nullptr);
        engine::Wait lifted = engine::WaitForSeconds(kUpHold);
        co_await lifted;
    }
}
