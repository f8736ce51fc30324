/*
 * Places its object at the target's x plus offset.x on each Update, and leaves it where it is
 * while the target reference is empty.
 */
#include "frame/CameTaget.h"

void CameTaget::Update() {
    engine::GameObject* target = Target.Get();
    if (!target) return;
    engine::Transform* t = transform();
    engine::Vector3 p(target->transform()->position().x + offset.x, t->position().y + offset.y, offset.z);
    // At or past a bound the whole position is replaced, so y becomes 0 and z -10 whatever offset
    // holds.
    if (p.x <= kMinX) p = engine::Vector3(kMinX, 0, -10);
    if (p.x >= kMaxX) p = engine::Vector3(kMaxX, 0, -10);
    t->SetPosition(p);
}
