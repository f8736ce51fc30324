// Draws a sprite, tinted by its colour and mirrored by its flips.
#pragma once

#include <memory>

#include "engine/data/Enum.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

PP_ENUM(SpriteDrawMode, Simple, Sliced, Tiled);
PP_ENUM(SpriteMaskInteraction, None, VisibleInsideMask, VisibleOutsideMask);

class SpriteRenderer : public Renderer {
public:
    // Starts with the engine's default sprite material.
    SpriteRenderer();

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }

    Color color = Color::White();
    // Mirror about the pivot.
    bool flipX = false;
    bool flipY = false;
    // Stored only; masks clip nothing in the debug picture.
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;

    SpriteDrawMode drawMode() const { return drawMode_; }
    // Leaving Simple for the first time takes the sprite's size as the drawn
    // size; a value outside the enum logs and is ignored.
    void SetDrawMode(SpriteDrawMode mode);
    // The drawn size in local units: the sprite's in Simple mode, else the one set.
    Vector2 size() const;
    void SetSize(Vector2 s) { size_ = s; sizeSet_ = true; }

    // The sprite's bounds (or the drawn size around its pivot outside Simple
    // mode), mirrored by the flips; empty without a sprite.
    Bounds localBounds() const override;
    // The sprite's pixels, or a rectangle in its colour when it has none.
    void DrawDebug(DebugCanvas& canvas) const override;

private:
    std::shared_ptr<Sprite> sprite_;
    SpriteDrawMode drawMode_ = SpriteDrawMode::Simple;
    Vector2 size_;
    bool sizeSet_ = false;
};

}  // namespace engine
