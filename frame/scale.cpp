/*
 * Counts time up to scaletiem, then steps Value back and forth; the limits are tested before the
 * step, so Value can pass one slightly before turning.
 */
#include "frame/scale.h"

void scale::Update() {
    float dt = engine::Time::deltaTime();
    time += dt;
    if (time < scaletiem) return;
    if (Value >= kMax) shrinking_ = true;
    else if (Value <= kMin) shrinking_ = false;
    Value += shrinking_ ? -dt * speed : dt * speed;
    transform()->SetLocalScale(engine::Vector3(Value, Value, Value));
}
