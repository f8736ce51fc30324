#include "props/Paint.h"

#include <algorithm>
#include <cmath>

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
    int yi = static_cast<int>(y);
    int jMin = std::max(yi - r, -halfH), jMax = std::min(yi + r - 1, mHeight - 1 - halfH);
    for (int j = jMin; j <= jMax; ++j) {
        int iMin, iMax;
        if (!DabRow(x, y, r, j, iMin, iMax)) continue;
        int row = j + halfH;
        if (gathering_) {
            std::fill_n(covered_.begin() + row * mWidth + iMin + halfW, iMax - iMin + 1, std::uint8_t{1});
            rowFirst_[row] = std::min(rowFirst_[row], iMin + halfW);
            rowLast_[row] = std::max(rowLast_[row], iMax + halfW);
            continue;
        }
        for (int i = iMin; i <= iMax; ++i) MyTex->SetPixel(i + halfW, row, choosedColor);
    }
    return true;
}

bool Paint::DabRow(float x, float y, int r, int j, int& iMin, int& iMax) const {
    int halfW = mWidth / 2;
    int xi = static_cast<int>(x);
    int lo = std::max(xi - r, -halfW), hi = std::min(xi + r - 1, mWidth - 1 - halfW);
    if (lo > hi) return false;
    float dy = static_cast<float>(j) - y;
    float r2 = static_cast<float>(r) * static_cast<float>(r);
    // The texel test of the dab, column by column; the covered columns of a
    // row are one run around x, so only its ends need searching.
    auto in = [&](int i) {
        float dx = static_cast<float>(i) - x;
        return dx * dx + dy * dy <= r2;
    };
    int c = std::clamp(static_cast<int>(std::lround(x)), lo, hi);
    if (!in(c)) return false;
    float reach = std::sqrt(std::max(r2 - dy * dy, 0.0f));
    int a = std::clamp(static_cast<int>(std::ceil(x - reach)), lo, c);
    while (a > lo && in(a - 1)) --a;
    while (!in(a)) ++a;
    int b = std::clamp(static_cast<int>(std::floor(x + reach)), c, hi);
    while (b < hi && in(b + 1)) ++b;
    while (!in(b)) --b;
    iMin = a;
    iMax = b;
    return true;
}

void Paint::BeginDabs() {
    if (!MyTex) return;
    std::size_t texels = static_cast<std::size_t>(mWidth) * static_cast<std::size_t>(mHeight);
    if (covered_.size() != texels) covered_.assign(texels, 0);
    rowFirst_.assign(static_cast<std::size_t>(mHeight), mWidth);
    rowLast_.assign(static_cast<std::size_t>(mHeight), -1);
    gathering_ = true;
}

void Paint::EndDabs() {
    if (!gathering_) return;
    gathering_ = false;
    // Every dab of the frame has the same colour, so each covered texel is set once.
    for (int row = 0; row < mHeight; ++row)
        for (int col = rowFirst_[row]; col <= rowLast_[row]; ++col) {
            std::uint8_t& hit = covered_[static_cast<std::size_t>(row * mWidth + col)];
            if (!hit) continue;
            hit = 0;
            MyTex->SetPixel(col, row, choosedColor);
        }
}
