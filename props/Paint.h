// A painting canvas on a UI object: a texture the size of the object's rect,
// one texel per local unit, centred on the object's origin, shown by uiTex.
#pragma once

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
};
