// Sets the scale factor of the canvas on its object from the screen size:
// constant pixels, or scaled against a reference resolution matching width,
// height or a blend of both (in log space, so 0.5 sits between the two
// ratios geometrically), or expanding / shrinking to fit. Applied by the UI
// layer each frame before the canvas is placed.
#pragma once

#include "engine/core/Component.h"
#include "engine/data/Enum.h"
#include "engine/math/Math.h"

namespace engine {

class CanvasScaler : public Component {
public:
    PP_NESTED_ENUM(ScaleMode, ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize);
    PP_NESTED_ENUM(ScreenMatchMode, MatchWidthOrHeight, Expand, Shrink);

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    // Used by ConstantPixelSize.
    float scaleFactor = 1;
    Vector2 referenceResolution{800, 600};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    // 0 matches width, 1 height; clamped to 0..1.
    float matchWidthOrHeight = 0;
    float referencePixelsPerUnit = 100;

    // The factor for a screen of this size. Headless screens report the
    // reference density, so ConstantPhysicalSize gives 1.
    float ComputeScaleFactor(Vector2 screenSize) const;
    // Writes the factor and reference pixels per unit into the canvas.
    void Handle();

    void OnEnable() override { Handle(); }
};

}  // namespace engine
