/*
 * Draws a camera into a temporary render target and copies the pixels into a texture that the
 * caller then shares.
 */
#include "play/ScreenShot.h"

#include "engine/render/Render.h"

std::shared_ptr<engine::Texture2D> ScreenShot::CaptureCamera(engine::Camera* camera, engine::Rect rect) {
    // The cast cuts off fractions, so a width of 0.9 becomes 0 and is refused below.
    int w = static_cast<int>(rect.width);
    int h = static_cast<int>(rect.height);
    if (!camera || w <= 0 || h <= 0) {
        engine::LogWarning("ScreenShot.CaptureCamera: no camera or an empty rectangle");
        return nullptr;
    }
    auto target = std::make_shared<engine::RenderTexture>(w, h, 0);
    camera->targetTexture = target;
    engine::RenderCameraToTexture(*camera, *target);
    // ReadPixels reads from the active render texture, so the target must be active before the
    // copy.
    engine::RenderTexture::SetActive(target);
    auto shot = std::make_shared<engine::Texture2D>(w, h, engine::TextureFormat::RGB24, false);
    shot->ReadPixels(rect, 0, 0);
    shot->Apply();
    camera->targetTexture = nullptr;
    engine::RenderTexture::SetActive(nullptr);
    target->Release();
    return shot;
}
