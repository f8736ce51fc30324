/*
 * A coroutine sets the rhythm of the bubble while one tween slot does the scaling. Enabling starts
 * the loop, which alternates PopIn and Shrink with random waits between; disabling stops it and
 * shrinks the bubble. Since the loop runs outside this component, it holds a reference that it
 * checks again after each wait.
 */
#include "props/hints/HintBubble.h"

#include "frame/CoroutineUtils.h"

void HintBubble::Awake() {
    // Starts at nothing, so the first pop grows from zero.
    if (engine::Transform* b = Bubble()) b->SetLocalScale({0, 0, 0});
}

void HintBubble::OnEnable() { ShowHint(0); }

void HintBubble::OnDisable() { HideHint(nullptr); }

void HintBubble::OnDestroy() { CoroutineUtils::StopCorounine_z(bubbleCoro); }

void HintBubble::ShowHint(float delayHint) {
    // The old loop is stopped first, so two never drive the same bubble.
    CoroutineUtils::StopCorounine_z(bubbleCoro);
    bubbleCoro = CoroutineUtils::StartCoroutine_z(Loop(engine::Ref<HintBubble>(this), delayHint));
}

void HintBubble::HideHint(CallBack<> onFin) {
    CoroutineUtils::StopCorounine_z(bubbleCoro);
    bubbleCoro = {};
    bubbleScaleTween.Kill();
    engine::Transform* b = Bubble();
    // Without a bubble there is no tween to finish, so onFin is not called.
    if (!b) return;
    bubbleScaleTween = engine::tween::Scale(b, 0, kShrinkSeconds);
    bubbleScaleTween.SetEase(engine::Ease::InBack).OnComplete([onFin] { InvokeCallBack(onFin); });
}

// Grows to the upper scale in 0.4 s, then swings between 1.1 and 0.9 by default, 1 s each way.
// That swing has no end, so it lasts until something kills the tween. onShowHint runs as the pop
// begins, not when it is done.
void HintBubble::PopIn() {
    bubbleScaleTween.Kill();
    engine::Transform* b = Bubble();
    if (b) {
        engine::Ref<HintBubble> self(this);
        bubbleScaleTween = engine::tween::Scale(b, minMaxScale.y, kPopInSeconds);
        bubbleScaleTween.OnComplete([self] {
            engine::Transform* bubble = self ? self->Bubble() : nullptr;
            if (!bubble) return;
            self->bubbleScaleTween = engine::tween::Scale(bubble, self->minMaxScale.x, kBreathSeconds);
            self->bubbleScaleTween.SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo);
        });
    }
    InvokeCallBack(onShowHint);
}

void HintBubble::Shrink() {
    bubbleScaleTween.Kill();
    engine::Transform* b = Bubble();
    if (!b) return;
    engine::Ref<HintBubble> self(this);
    bubbleScaleTween = engine::tween::Scale(b, 0, kShrinkSeconds);
    bubbleScaleTween.SetEase(engine::Ease::InBack).OnComplete([self] {
        if (self) InvokeCallBack(self->onHideHint);
    });
}

engine::Routine HintBubble::Loop(engine::Ref<HintBubble> self, float delayHint) {
    // Waits are named locals: the compiler in use mishandles temporaries inside co_await.
    engine::Wait delayed = engine::WaitForSeconds(delayHint);
    co_await delayed;
    engine::Wait start = engine::WaitForSeconds(engine::Random::Range(0.0f, kStartWindow));
    co_await start;
    while (self) {
        self->PopIn();
        // onShowHint may have destroyed the bubble's component during PopIn.
        if (!self) co_return;
        // The stay includes the 0.4 s pop, and the pause below includes the 0.3 s shrink.
        engine::Wait stay = engine::WaitForSeconds(engine::Random::Range(self->duration.x, self->duration.y));
        co_await stay;
        if (!self) co_return;
        self->Shrink();
        if (!self) co_return;
        engine::Wait pause = engine::WaitForSeconds(engine::Random::Range(self->spacing.x, self->spacing.y));
        co_await pause;
    }
}
