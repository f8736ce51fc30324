// Drags its sprite with the mouse from a press inside the sprite's bounds.
#pragma once

#include "engine/core/Core.h"
#include "engine/render/SpriteRenderer.h"

namespace Util {

class SpriteDrag : public engine::Component {
public:
    engine::Vector2 offset;
    bool isDrag = false;

    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::SpriteRenderer> sprite_;
};

}  // namespace Util
