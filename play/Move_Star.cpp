/*
 * Moves the object each frame by at most speed * deltaTime toward the target.
 */
#include "play/Move_Star.h"

void Move_Star::Update() {
    if (!canMove || !target_Tf) return;
    engine::Transform* tf = transform();
    const engine::Vector3 target = target_Tf->transform()->position();
    engine::Vector3 pos = tf->position();
    const engine::Vector3 toTarget = target - pos;
    const float step = speed * engine::Time::deltaTime();
    const float dist = toTarget.Magnitude();
    // Landing on the target within one step prevents overshoot, and the 1e-6 test avoids dividing
    // by a zero distance.
    pos = dist <= step || dist < 1e-6f ? target : pos + toTarget * (step / dist);
    tf->SetPosition(pos);
    if ((target - pos).Magnitude() < finishedDis) {
        canMove = false;
        onMoveFinished.Raise();
        onMoveFinished.Clear();
    }
}
