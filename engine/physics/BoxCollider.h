// 3D box collider: a box of `size` around `center` in the object's local
// space, oriented by the full transform chain.
#pragma once

#include <cstdint>

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    // An added box takes its object's renderer bounds (local space) the first
    // time it is woken or read, or a unit cube without a renderer; values set
    // before that (scene fields, copies) are kept.
    Vector3 center() const;
    void SetCenter(Vector3 c);
    Vector3 size() const;
    void SetSize(Vector3 s);

    // World axis-aligned box of the 8 corners; a tilted box widens it.
    Bounds bounds() const override;
    bool RaycastShape(const Ray& unitRay, float maxDistance, RaycastHit& hit) const override;
    // Against the world box of the last transform and size, rebuilt on change.
    bool BoundsMayMeet(const Ray& unitRay, float maxDistance) const override;
    Bounds CachedBounds() const override;

    // World centre and half-edge vectors (the box is centre + Σ u_k · axis_k, |u_k| ≤ 1).
    void WorldBox(Vector3& centre, Vector3 axes[3]) const;

    void Awake() override;

private:
    void FitOnce() const;

    mutable Vector3 center_;
    mutable Vector3 size_{1, 1, 1};
    mutable bool shapeSet_ = false;
    // The world box as of `boxStamp_` (transform chain) and the centre and size then.
    struct BoxCache {
        std::uint64_t stamp = 0;
        bool built = false;
        Vector3 center, size;
        Vector3 centre, axes[3];
        Bounds bounds;
    };
    const BoxCache& Cached() const;
    mutable BoxCache box_;
};

}  // namespace engine
