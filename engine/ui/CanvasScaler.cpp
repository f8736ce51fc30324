/*
 * Works out how many screen pixels one canvas unit takes and stores it in the canvas on the same
 * object. Nothing is resized here: Canvas::Place applies the factor, so Handle must run before a
 * placement to affect it.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"

namespace engine {

float CanvasScaler::ComputeScaleFactor(Vector2 screen) const {
    switch (uiScaleMode) {
        case ScaleMode::ConstantPixelSize:
            return scaleFactor > 0 ? scaleFactor : 1.0f;
        case ScaleMode::ConstantPhysicalSize:
            return 1.0f;
        case ScaleMode::ScaleWithScreenSize:
            break;
    }
    if (!(referenceResolution.x > 0) || !(referenceResolution.y > 0) || !(screen.x > 0) || !(screen.y > 0)) {
        LogError("CanvasScaler: reference resolution and screen must be above 0; scale factor 1");
        return 1.0f;
    }
    // A 1920x1080 screen with an 800x600 reference gives 2.4 and 1.8. Expand takes 1.8, so the
    // canvas is at least 800x600 units; Shrink takes 2.4, so it is at most that.
    float rw = screen.x / referenceResolution.x, rh = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            return std::min(rw, rh);
        case ScreenMatchMode::Shrink:
            return std::max(rw, rh);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    float m = mathf::Clamp01(matchWidthOrHeight);
    // Blending logarithms weighs doubling and halving evenly: ratios 2 and 0.5 matched at 0.5 give
    // 1, where a plain blend would give 1.25.
    float logScale = mathf::Lerp(std::log2(rw), std::log2(rh), m);
    return std::exp2(logScale);
}

void CanvasScaler::Handle() {
    Canvas* canvas = GetComponent<Canvas>();
    if (!canvas) {
        LogWarning("CanvasScaler on '" + gameObject()->name() + "' has no canvas on its object");
        return;
    }
    if (!canvas->isRootCanvas() || canvas->renderMode == Canvas::RenderMode::WorldSpace) return;
    float f = ComputeScaleFactor({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
    // An infinite or NaN factor leaves the canvas with its previous one.
    if (f > 0 && std::isfinite(f)) canvas->SetScaleFactor(f);
    canvas->referencePixelsPerUnit = referencePixelsPerUnit;
}

}  // namespace engine
