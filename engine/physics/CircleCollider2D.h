// 2D circle collider of `radius` around `offset`; the radius grows with the
// larger of the x and y scales.
#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    ShapeValue<float> radius{0.5f};

    void WorldShape(Shape2D& out) const override;

protected:
    void ShapeValues(std::vector<float>& out) const override;
};

}  // namespace engine
