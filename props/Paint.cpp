#include "props/Paint.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

void Paint::Awake() {
    engine::Vector2 size = engine::RectTransform::Size(transform());
    mWidth = static_cast<int>(std::clamp(size.x, 0.0f, static_cast<float>(engine::Texture2D::kMaxSize + 1)));
    mHeight = static_cast<int>(std::clamp(size.y, 0.0f, static_cast<float>(engine::Texture2D::kMaxSize + 1)));
    MakeCanvas(mWidth, mHeight);
    if (!uiTex) uiTex = gameObject()->GetComponent<engine::RawImage>();
    if (!uiTex) {
        engine::LogWarning("Paint: " + gameObject()->name() + " has no raw image to show its canvas");
        return;
    }
    uiTex->SetTexture(MyTex);
}

bool Paint::PaintDab(engine::Vector3 screenPos) {
    engine::Vector2 local;
    if (!ScreenToCanvas(screenPos, uiTex.Get(), local)) return false;
    float x = local.x, y = local.y;
    int halfW = mWidth / 2, halfH = mHeight / 2;
    // Strict: a dab centred on the edge paints nothing, whatever its radius.
    if (!(-halfW < x && x < halfW && -halfH < y && y < halfH)) return false;
    // A radius beyond the canvas paints the same as one that just covers it.
    int r = std::min(brushSize, mWidth + mHeight);
    int xi = static_cast<int>(x), yi = static_cast<int>(y);
    float r2 = static_cast<float>(r) * static_cast<float>(r);
    int iMin = std::max(xi - r, -halfW), iMax = std::min(xi + r - 1, mWidth - 1 - halfW);
    int jMin = std::max(yi - r, -halfH), jMax = std::min(yi + r - 1, mHeight - 1 - halfH);
    for (int j = jMin; j <= jMax; ++j) {
        float dy = static_cast<float>(j) - y;
        for (int i = iMin; i <= iMax; ++i) {
            float dx = static_cast<float>(i) - x;
            if (dx * dx + dy * dy <= r2) MyTex->SetPixel(i + halfW, j + halfH, choosedColor);
        }
    }
    return true;
}
