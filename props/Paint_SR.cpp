/*
 * Builds a paintable texture from the box collider, shows it as a sprite, and stamps round dabs of
 * choosedColor into it. Awake must have made the canvas before PaintDab can write to it. The
 * collider size kept in mWidth and mHeight sets both the texture's size and the mapping from local
 * units to texels. OnDestroy gives up the sprite and the texture.
 */
#include "props/Paint_SR.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "frame/DontDestory.h"

void Paint_SR::Awake() {
    auto* box = gameObject()->GetComponent<engine::BoxCollider>();
    if (!box) {
        engine::LogWarning("Paint_SR: " + gameObject()->name() + " has no box collider; nothing to paint on");
        return;
    }
    engine::Vector3 size = box->size();
    mWidth = size.x;
    mHeight = size.y;
    // Past the texture's limit the cast would overflow; Create refuses it with a log line.
    constexpr float kCap = static_cast<float>(engine::Texture2D::kMaxSize + 1);
    // The product is truncated: a 2.567 by 1.5 box gives 256 by 150 texels.
    MakeCanvas(static_cast<int>(std::clamp(mWidth * kTexelsPerUnit, 0.0f, kCap)),
               static_cast<int>(std::clamp(mHeight * kTexelsPerUnit, 0.0f, kCap)));
    if (!MyTex) return;
    spr = DontDestory::Texture2D2Sprite(MyTex);
    if (!SR) SR = gameObject()->GetComponent<engine::SpriteRenderer>();
    if (!SR) {
        engine::LogWarning("Paint_SR: " + gameObject()->name() + " has no sprite renderer to show its canvas");
        return;
    }
    SR->SetSprite(spr);
}

void Paint_SR::OnDestroy() {
    // The renderer is cleared only while it still shows this canvas; a sprite set by someone else
    // stays.
    if (SR && SR->sprite() == spr) SR->SetSprite(nullptr);
    if (spr) spr->Free(true);
    if (MyTex) MyTex->Free();
    spr.reset();
    MyTex.reset();
}

bool Paint_SR::PaintDab(engine::Vector3 screenPos) {
    engine::Vector2 local;
    if (!ScreenToCanvas(screenPos, SR.Get(), local)) return false;
    float x = local.x, y = local.y;
    float halfW = mWidth / 2, halfH = mHeight / 2;
    // The dab's centre must lie strictly inside the canvas; otherwise nothing is painted, even
    // where the disc would overlap the edge.
    if (!(-halfW < x && x < halfW && -halfH < y && y < halfH)) return false;
    // A radius past the canvas's diagonal paints the same as the diagonal.
    float e = std::min(brushSize, std::hypot(mWidth, mHeight));
    int texW = MyTex->width(), texH = MyTex->height();
    for (float f = x - e; f < x + e; f += kDabStep) {
        // Skips rather than stops, since a dab near the left edge starts outside and enters the
        // canvas later.
        if (f < -halfW || f > halfW) continue;
        // Shifts from centred units to texels counted from the edge: with halfW 1, f = 0.505 gives
        // 150.5, so column 150.
        int tx = static_cast<int>((f + halfW) * kTexelsPerUnit);
        // At f equal to halfW the index can reach texW, one past the last column.
        if (tx < 0 || tx >= texW) continue;
        for (float g = y - e; g < y + e; g += kDabStep) {
            if ((f - x) * (f - x) + (g - y) * (g - y) > e * e || g < -halfH || g > halfH) continue;
            int ty = static_cast<int>((g + halfH) * kTexelsPerUnit);
            if (ty >= 0 && ty < texH) MyTex->SetPixel(tx, ty, choosedColor);
        }
    }
    return true;
}
