// A sprite-shaped mask for sprite renderers whose maskInteraction asks for
// one. Headless, the mask is stored only: the debug picture draws the outline
// of its bounds and clips nothing.
#pragma once

#include <memory>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteMask : public Renderer {
public:
    std::shared_ptr<Sprite> sprite;
    // Sprites with an interaction are masked only between back (exclusive)
    // and front (inclusive) when the custom range is on.
    bool isCustomRangeActive = false;
    std::string frontSortingLayerName = "Default";
    int frontSortingOrder = 0;
    std::string backSortingLayerName = "Default";
    int backSortingOrder = 0;

    // The sprite's bounds; empty without a sprite.
    Bounds localBounds() const override;
    // A one-pixel outline of the world bounds.
    void DrawDebug(DebugCanvas& canvas) const override;

    static constexpr Color kOutline{1, 0, 1, 1};
};

}  // namespace engine
