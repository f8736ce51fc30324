// 2D edge collider: an open polyline. It holds no inside; rays meet its
// segments, and one that starts on a segment meets it at 0.
#pragma once

#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class EdgeCollider2D : public Collider2D {
public:
    ShapeValue<std::vector<Vector2>> points{std::vector<Vector2>{{-0.5f, 0}, {0.5f, 0}}};

    int pointCount() const { return static_cast<int>(points->size()); }
    int edgeCount() const { return points->size() < 2 ? 0 : static_cast<int>(points->size()) - 1; }

    void WorldShape(Shape2D& out) const override;

protected:
    void ShapeValues(std::vector<float>& out) const override;
};

}  // namespace engine
