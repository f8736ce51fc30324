// Base of the 2D colliders. A 2D shape lies in the x-y plane at its object's
// world z; its outline follows the transform's rotation about z and its scale.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/physics/ShapeValue.h"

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
    ShapeValue<Vector2> offset;

    // World axis-aligned bounds; z is the object's world z, z extent 0.
    Bounds bounds() const;
    // The world shape under the current transform.
    virtual void WorldShape(Shape2D& out) const = 0;
    // The world shape, rebuilt only when the transform chain or the shape's
    // own values changed since it was last built; valid for the current call.
    const Shape2D& CachedShape() const { return Cached().shape; }
    // Whether the cached world box (widened by the on-edge tolerance) can
    // hold the point, or be met by the 2D ray within `distance`.
    bool BoundsMayHold(Vector2 point) const;
    bool BoundsMayMeet(Vector2 origin, Vector2 unitDirection, float distance) const;
    // The cached world box as BoundsMayHold widens it, for the broad phase.
    void CachedExtent(Vector2& min, Vector2& max) const;
    // World z of the object, from the same cache.
    float CachedZ() const { return Cached().z; }
    // Whether the world point lies in the shape (outline included); disabled
    // colliders and inactive objects hold nothing.
    bool OverlapPoint(Vector2 point) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // The values the shape is built from besides the transform (offset, size,
    // points, ...); a change of any of them rebuilds the cached shape. Each
    // must be written through a ShapeValue (or note ShapeEdits), since the
    // cache reads them again only after such a write.
    virtual void ShapeValues(std::vector<float>& out) const;
    // Local x-y to world x-y through the full transform (z dropped).
    struct Affine2D {
        Vector2 origin, ex, ey;
        Vector2 operator()(Vector2 p) const { return origin + ex * p.x + ey * p.y; }
    };
    Affine2D WorldAffine() const;

private:
    struct Cache {
        std::uint64_t stamp = 0;
        std::uint64_t edits = 0;  // ShapeEdits::count() when values were last read
        bool built = false;
        std::vector<float> values;
        Shape2D shape;
        Vector2 min, max;
        float z = 0;
    };
    const Cache& Cached() const;
    mutable Cache cache_;
};

}  // namespace engine
