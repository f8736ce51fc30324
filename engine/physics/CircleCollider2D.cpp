/*
 * Supplies a world circle as the collider's shape and adds the radius to the values compared for
 * changes.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>

namespace engine {

void CircleCollider2D::WorldShape(Shape2D& out) const {
    Affine2D w = WorldAffine();
    out.kind = Shape2D::Kind::Circle;
    out.paths.clear();
    out.centre = w(offset);
    // A negative radius counts as 0.
    out.radius = std::max(0.0f, radius.get()) * std::max(w.ex.Magnitude(), w.ey.Magnitude());
}

void CircleCollider2D::ShapeValues(std::vector<float>& out) const {
    Collider2D::ShapeValues(out);
    out.push_back(radius);
}

}  // namespace engine
