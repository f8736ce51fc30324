// Reads a render target back into a picture of its own.
#pragma once

#include <memory>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

class TakePhoto {
public:
    std::shared_ptr<engine::RenderTexture> renderTexture;

    // A new sprite over a new texture holding the target's pixels now, its
    // pivot at the centre; none (with a log line) without a target.
    std::shared_ptr<engine::Sprite> GetPhoto();
};
