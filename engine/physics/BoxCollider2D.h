// 2D box collider: a rectangle of `size` around `offset`.
#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    ShapeValue<Vector2> size{Vector2{1, 1}};

    void WorldShape(Shape2D& out) const override;

protected:
    void ShapeValues(std::vector<float>& out) const override;
};

}  // namespace engine
