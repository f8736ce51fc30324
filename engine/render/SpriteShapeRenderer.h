// Renderer of a spline-shaped sprite. Only its colour is kept: the shape's
// geometry is not modelled, so it paints nothing in the debug picture.
#pragma once

#include "engine/render/Renderer.h"

namespace engine {

class SpriteShapeRenderer : public Renderer {
public:
    Color color = Color::White();
};

}  // namespace engine
