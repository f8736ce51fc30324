/*
 * Screens rays before the shape test and reports the collider's lifecycle to the physics world.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Transform* RaycastHit::transform() const {
    Collider* c = collider.Get();
    return c ? c->transform() : nullptr;
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    if (!isActiveAndEnabled()) return false;
    Vector3 dir = ray.direction.Normalized();
    // Written as a negation so that a NaN distance is rejected too; a zero direction gives no line
    // to test.
    if (dir == Vector3::Zero() || !(maxDistance >= 0)) return false;
    return RaycastShape({ray.origin, dir}, maxDistance, hit);
}

bool Collider::BoundsMayMeet(const Ray&, float) const { return true; }

void Collider::Awake() { PhysicsWorld::Get().Add(this); }
void Collider::OnEnable() { PhysicsWorld::Get().Add(this); }
// Find may give null, in which case there is no world to notify.
void Collider::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->NoteSwitched();
}
void Collider::OnDestroy() {
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->Remove(this);
}

}  // namespace engine
