/*
 * Turns the local points into one world polyline, and lists the same points among the values that
 * decide when the cached shape is rebuilt.
 */
#include "engine/physics/EdgeCollider2D.h"

namespace engine {

void EdgeCollider2D::WorldShape(Shape2D& out) const {
    Affine2D w = WorldAffine();
    out.kind = Shape2D::Kind::Polyline;
    // Clearing the single path keeps its storage for the next rebuild.
    out.paths.resize(1);
    out.paths[0].clear();
    Vector2 o = offset;
    for (Vector2 p : points.get()) out.paths[0].push_back(w(o + p));
}

void EdgeCollider2D::ShapeValues(std::vector<float>& out) const {
    Collider2D::ShapeValues(out);
    for (Vector2 p : points.get()) {
        out.push_back(p.x);
        out.push_back(p.y);
    }
}

}  // namespace engine
