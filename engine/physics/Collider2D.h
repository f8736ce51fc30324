// Base of the 2D colliders. A 2D shape lies in the x-y plane at its object's
// world z; its outline follows the transform's rotation about z and its scale.
#pragma once

#include <limits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {

class Collider2D;

struct RaycastHit2D {
    Ref<Collider2D> collider;
    Vector2 point;
    Vector2 normal;      // against the ray; for a ray starting inside: -direction
    float distance = 0;  // 0 when the shape holds the origin
    explicit operator bool() const { return collider.Get() != nullptr; }
    // The hit collider's transform; valid for the current call only.
    Transform* transform() const;
};

// A 2D shape in world x-y: closed outlines (even-odd inside), one open
// polyline, or a circle.
struct Shape2D {
    enum class Kind { Outlines, Polyline, Circle };
    Kind kind = Kind::Outlines;
    std::vector<std::vector<Vector2>> paths;  // Outlines: any count; Polyline: one
    Vector2 centre;
    float radius = 0;

    // Boundary points count as inside; polylines hold nothing.
    bool Contains(Vector2 p) const;
    // First point of the shape along the ray within maxDistance; a closed
    // shape holding the origin (or a polyline through it) is met at 0.
    bool Raycast(Vector2 origin, Vector2 unitDirection, float maxDistance, float& distance, Vector2& point,
                 Vector2& normal) const;
    // Whether anything of it can be met (area, length or radius above zero).
    bool HasSize() const;
    // World x-y box of every point; empty at the origin when there is none.
    void Extent(Vector2& min, Vector2& max) const;
};

class Collider2D : public Component {
public:
    Vector2 offset;

    // World axis-aligned bounds; z is the object's world z, z extent 0.
    Bounds bounds() const;
    // The world shape under the current transform.
    virtual void WorldShape(Shape2D& out) const = 0;
    // Whether the world point lies in the shape (outline included); disabled
    // colliders and inactive objects hold nothing.
    bool OverlapPoint(Vector2 point) const;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

protected:
    // Local x-y to world x-y through the full transform (z dropped).
    struct Affine2D {
        Vector2 origin, ex, ey;
        Vector2 operator()(Vector2 p) const { return origin + ex * p.x + ey * p.y; }
    };
    Affine2D WorldAffine() const;
};

}  // namespace engine
