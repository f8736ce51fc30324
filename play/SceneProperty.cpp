/*
 * Finds the main camera on demand and measures half the view from it. A size of 0 or less counts
 * as unmeasured, so a call without a camera returns 0 and a later call tries again.
 */
#include "play/SceneProperty.h"

#include <cmath>

engine::Camera* SceneProperty::MainCam() {
    if (!_mainCam) _mainCam = SetMainCam_Func ? SetMainCam_Func() : nullptr;
    return _mainCam.Get();
}

float SceneProperty::HalfScreenWidth_World() {
    if (halfScreenWidth_World <= 0) {
        engine::Camera* cam = MainCam();
        if (!cam) return 0;
        // Viewport (0, 0) is the lower left corner: with the edge at x -6 and the camera at x 3,
        // the half width is 9.
        float edge = cam->ViewportToWorldPoint({0, 0, 0}).x;
        halfScreenWidth_World = std::fabs(edge - cam->transform()->position().x);
    }
    return halfScreenWidth_World;
}

float SceneProperty::HalfScreenHeight_World() {
    if (halfScreenHeight_World <= 0) {
        engine::Camera* cam = MainCam();
        if (!cam) return 0;
        float edge = cam->ViewportToWorldPoint({0, 0, 0}).y;
        halfScreenHeight_World = std::fabs(edge - cam->transform()->position().y);
    }
    return halfScreenHeight_World;
}
