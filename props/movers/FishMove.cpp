/*
 * Switches a fish between swimming by itself and being dragged. One coroutine slot holds either
 * the swim or the wait before it, so a press or a disable stops whichever is running. The swim
 * loop picks a point in the pond, turns towards it, travels there, then bobs and rests. Dragging
 * only turns the fish, on top of the base class's drag.
 */
#include "props/movers/FishMove.h"

#include "engine/tween/Shortcuts.h"
#include "frame/MyConst.h"
#include "play/DragMoveCam.h"
#include "props/movers/SwimLeg.h"

namespace {

constexpr float kTurnDistance = 0.01f;
constexpr float kBobHeight = 0.1f;
constexpr float kBobMin = 0.7f, kBobMax = 1.2f;
constexpr float kRestartMin = 1.0f, kRestartMax = 2.0f;
constexpr float kShrinkSeconds = 0.1f;

}  // namespace

void FishMove::OnEnable() {
    if (!mouseDown) swim_ = StartCoroutine(Swimming(), "Swimming");
}

void FishMove::OnDisable() { StopSwimming(); }

void FishMove::StopSwimming() {
    if (swim_) StopCoroutine(swim_);
    swim_ = {};
    moveTween.Kill();
    idleTween.Kill();
}

void FishMove::Start() {
    Toys::Start();
    engine::Ref<FishMove> self(this);
    MyOnTouchDown.AddListener({GetHandle(), "FishPress"}, [self] {
        if (self) self->OnPress();
    });
}

void FishMove::OnPress() {
    mouseDown = true;
    // Starts the comparison at the press point, so the first drag step measures only the finger's
    // own movement.
    lastTouchPos_W = startTouchPos_W;
    StopSwimming();
}

void FishMove::DragMove() {
    Toys::DragMove();
    // Measured from the previous step; movement within 0.01 either way keeps the present facing.
    const float dx = touchPos_W.x - lastTouchPos_W.x;
    if (dx > kTurnDistance) SwimDirection(true);
    else if (dx < -kTurnDistance) SwimDirection(false);
    lastTouchPos_W = touchPos_W;
}

void FishMove::MouseUp() {
    // Cleared before swimming resumes, because SwimDirection reads it to choose the size.
    mouseDown = false;
    scaleTween.Kill();
    engine::Transform* tf = transform();
    // Dividing keeps the facing: a held fish facing left goes from x -1.2 to -1. The 0.1 s shrink
    // is over before the swim, at least 1 s away, sets the scale itself.
    scaleTween = engine::tween::Scale(tf, tf->localScale() / MyConst::dragScale, kShrinkSeconds);
    SetThisSortingOrder(0);
    if (::DragMoveCam* edge = This_DragMoveCam()) edge->canMove = false;
    if (swim_) StopCoroutine(swim_);
    swim_ = StartCoroutine(SwimLater(engine::Random::Range(kRestartMin, kRestartMax)), "Swimming");
}

engine::Routine FishMove::SwimLater(float seconds) {
    engine::Ref<FishMove> self(this);
    engine::Wait still = engine::WaitForSeconds(seconds);
    co_await still;
    // The slot now holds the swim in place of this wait, so StopSwimming can still stop it.
    if (self) self->swim_ = self->StartCoroutine(self->Swimming(), "Swimming");
}

engine::Routine FishMove::Swimming() {
    engine::Ref<FishMove> self(this);
    moveTween.Kill();
    while (self) {
        FishMoveRange* range = self->fishMoveRange.Get();
        if (!range) {
            engine::LogWarning("FishMove " + self->gameObject()->name() + ": no fishMoveRange to swim in");
            co_return;
        }
        engine::Transform* tf = self->transform();
        const engine::Vector3 next = range->GetNextPoint_Local(tf->parent());
        self->SwimDirection(tf->localPosition().x < next.x);
        // The bob must end before the leg starts, or both tweens would move the fish.
        self->idleTween.Kill();
        // StartSwimLeg gives back the seconds to wait for the leg.
        engine::Wait leg = engine::WaitForSeconds(movers::StartSwimLeg(tf, next, self->swimSpeed, self->moveTween));
        co_await leg;
        if (!self) co_return;
        movers::StartBob(self->transform(), kBobHeight, kBobMin, kBobMax, self->idleTween);
        engine::Wait rest = engine::WaitForSeconds(engine::Random::Range(movers::kRestMin, movers::kRestMax));
        co_await rest;
    }
}

void FishMove::SwimDirection(bool isRight) {
    const float size = mouseDown ? MyConst::dragScale : 1.0f;
    transform()->SetLocalScale({(isRight ? 1.0f : -1.0f) * size, size, size});
}
