/*
 * Copies the render target's pixels into a new texture and wraps it in a sprite.
 */
#include "props/furniture/TakePhoto.h"

#include "engine/log/Log.h"

std::shared_ptr<engine::Sprite> TakePhoto::GetPhoto() {
    if (!renderTexture) {
        engine::LogWarning("TakePhoto: no render texture; no photo");
        return nullptr;
    }
    const int w = renderTexture->width();
    const int h = renderTexture->height();
    // ReadPixels reads from the active target, so this one must be active first.
    engine::RenderTexture::SetActive(renderTexture);
    auto tex = engine::Texture2D::Create(w, h, engine::TextureFormat::ARGB32);
    if (tex) tex->ReadPixels({0, 0, static_cast<float>(w), static_cast<float>(h)}, 0, 0);
    // Cleared before the null check, so a failed texture does not leave the target active.
    engine::RenderTexture::SetActive(nullptr);
    if (!tex) return nullptr;
    tex->Apply();
    return engine::Sprite::Create(tex, {0, 0, static_cast<float>(w), static_cast<float>(h)}, {0.5f, 0.5f});
}
