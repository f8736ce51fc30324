// A painting canvas on a UI object: a texture the size of the object's rect,
// one texel per local unit, centred on the object's origin, shown by uiTex.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/ui/RawImage.h"
#include "props/TexturePainter.h"

class Paint : public TexturePainter {
public:
    engine::Ref<engine::RawImage> uiTex;
    int mWidth = 0;
    int mHeight = 0;
    // Dab radius in texels.
    int brushSize = 50;

    // Makes the canvas from the rect's size (each side truncated); without
    // uiTex the raw image on the painter's own object shows it.
    void Awake() override;

protected:
    bool PaintDab(engine::Vector3 screenPos) override;
    void BeginDabs() override;
    void EndDabs() override;

private:
    // The columns of row j that a dab of radius r at (x, y) covers, as
    // canvas-centred i from iMin to iMax; false when it covers none there.
    bool DabRow(float x, float y, int r, int j, int& iMin, int& iMax) const;
    // While a drag frame gathers its dabs: the texels they cover, and per
    // row the columns to look at.
    bool gathering_ = false;
    std::vector<std::uint8_t> covered_;
    std::vector<int> rowFirst_, rowLast_;
};
