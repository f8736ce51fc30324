// Renders a camera once into a new texture. Nothing in the game calls it.
#pragma once

#include <memory>

#include "engine/camera/Camera.h"
#include "engine/core/Core.h"
#include "engine/render/Texture.h"

class ScreenShot : public engine::Component {
public:
    static std::shared_ptr<engine::Texture2D> CaptureCamera(engine::Camera* camera, engine::Rect rect);
};
