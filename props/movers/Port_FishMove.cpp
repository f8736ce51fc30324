/*
 * Runs one endless routine per fish that alternates a swim to a random pond point with a rest
 * spent bobbing. The pond supplies points in the fish's local space, and the swim helpers start
 * the tweens and store them in the component. Enabling restarts the routine and disabling stops
 * it, so swim_ holds the single running one.
 */
#include "props/movers/Port_FishMove.h"

#include "props/movers/SwimLeg.h"

void Port_FishMove::OnEnable() {
    if (swim_) StopCoroutine(swim_);
    swim_ = StartCoroutine(Swimming(), "Swimming");
}

void Port_FishMove::OnDisable() {
    // Switching the component alone off keeps its routines, so a later enable would run two.
    if (swim_) StopCoroutine(swim_);
    swim_ = {};
    idleTween.Kill();
}

engine::Routine Port_FishMove::Swimming() {
    engine::Ref<Port_FishMove> self(this);
    moveTween.Kill();
    while (self) {
        // Read anew for each leg, so a pond that has gone ends the routine instead of being used.
        Port_FishMoveRange* range = self->fishMoveRange.Get();
        if (!range) {
            engine::LogWarning("Port_FishMove " + self->gameObject()->name() + ": no fishMoveRange to swim in");
            co_return;
        }
        engine::Transform* tf = self->transform();
        const engine::Vector3 next = range->GetNextPoint();
        const bool right = next.x > tf->localPosition().x;
        tf->SetLocalScale({right ? 1.0f : -1.0f, 1, 1});
        // The bob drives the local y, so it has to end before the leg starts to move the same
        // transform.
        self->idleTween.Kill();
        const float speed = engine::Random::Range(self->swimSpeed.x, self->swimSpeed.y);
        // The wait lasts as long as the tween: a leg of 6 units at speed 1.5 gives 4 s.
        engine::Wait leg = engine::WaitForSeconds(movers::StartSwimLeg(tf, next, speed, self->moveTween));
        co_await leg;
        // The fish may have been destroyed during the wait, so self is tested before its members
        // are touched.
        if (!self) co_return;
        const engine::Vector2 bob = self->idleDuration;
        movers::StartBob(self->transform(), self->idleMoveY, bob.x, bob.y, self->idleTween);
        engine::Wait rest = engine::WaitForSeconds(engine::Random::Range(movers::kRestMin, movers::kRestMax));
        co_await rest;
    }
}
