// Base of the 3D colliders. Shapes come from the current transforms at query
// time, so a scale that is mid-tween counts. No simulation runs on them.
#pragma once

#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/math/Ray.h"

namespace engine {

class Collider;

struct RaycastHit {
    Ref<Collider> collider;
    Vector3 point;
    Vector3 normal;      // outward normal of the face the ray entered
    float distance = 0;  // world units along the ray from its origin
    // The hit collider's transform; valid for the current call only.
    Transform* transform() const;
};

class Collider : public Component {
public:
    // World axis-aligned bounds of the current shape.
    virtual Bounds bounds() const = 0;

    // Tests this collider alone, whatever its layer. Disabled colliders,
    // colliders of inactive objects and shapes without size are never hit; a
    // shape that holds the ray's origin is not reported.
    bool Raycast(const Ray& ray, RaycastHit& hit,
                 float maxDistance = std::numeric_limits<float>::infinity()) const;

    // The shape test behind every 3D query; `direction` of the ray is of unit
    // length and the switches above were checked by the caller.
    virtual bool RaycastShape(const Ray& unitRay, float maxDistance, RaycastHit& hit) const = 0;
    // A cheap test before RaycastShape: false only when the shape cannot be met.
    virtual bool BoundsMayMeet(const Ray& unitRay, float maxDistance) const;
    // The world bounds BoundsMayMeet tests against, for the broad phase.
    virtual Bounds CachedBounds() const { return bounds(); }

    // Joins the engine's collider list the first time the object is active.
    void Awake() override;
    void OnEnable() override;
    // Stays in the list (queries skip it); the pointer picks again.
    void OnDisable() override;
    // Leaves the list; the handle would read as none anyway once freed.
    void OnDestroy() override;
};

}  // namespace engine
