// A painting canvas on a world object: a texture of 100 texels per world unit
// the size of the object's box collider, centred on its origin, shown as a
// sprite by SR. Paints nothing until a brush is chosen.
#pragma once

#include <memory>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "props/TexturePainter.h"

class Paint_SR : public TexturePainter {
public:
    static constexpr float kTexelsPerUnit = 100;
    // The step of the dab's sampling grid, in world units.
    static constexpr float kDabStep = 0.01f;

    engine::Ref<engine::SpriteRenderer> SR;
    std::shared_ptr<engine::Sprite> spr;
    // The box collider's size in world units.
    float mWidth = 0;
    float mHeight = 0;
    // Dab radius in world units.
    float brushSize = 0.01f;

    Paint_SR() { canDraw = false; }

    // Makes the canvas and its sprite from the box collider; without SR the
    // sprite renderer on the painter's own object shows it.
    void Awake() override;
    // Frees the texture and the sprite.
    void OnDestroy() override;

protected:
    bool PaintDab(engine::Vector3 screenPos) override;
};
