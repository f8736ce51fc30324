#include "engine/physics/BoxCollider2D.h"

namespace engine {

void BoxCollider2D::WorldShape(Shape2D& out) const {
    Affine2D w = WorldAffine();
    Vector2 h = size.get() * 0.5f;
    Vector2 o = offset;
    out.kind = Shape2D::Kind::Outlines;
    out.paths.resize(1);
    // Assigned in place, so a cached shape rebuilt every frame keeps its storage.
    out.paths[0].assign({w(o + Vector2(-h.x, -h.y)), w(o + Vector2(h.x, -h.y)), w(o + Vector2(h.x, h.y)),
                         w(o + Vector2(-h.x, h.y))});
}

void BoxCollider2D::ShapeValues(std::vector<float>& out) const {
    Collider2D::ShapeValues(out);
    out.push_back(size->x);
    out.push_back(size->y);
}

}  // namespace engine
