/*
 * Rescales the orthographic size of the camera on the same object once, in Awake, and logs the
 * size before and after the aspect scaling.
 */
#include "frame/CameraUtil.h"

#include <sstream>

#include "engine/camera/Camera.h"

namespace {
// Shortest plain form, as the log line shows sizes (5.4, not 5.400000).
std::string Num(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}
}  // namespace

void CameraUtil::Awake() {
    auto* cam = GetComponent<engine::Camera>();
    int sw = engine::Screen::width(), sh = engine::Screen::height();
    // Screen width and both design sides end up in divisors below, so each must be above zero.
    if (!cam || sw <= 0 || width <= 0 || height <= 0) {
        engine::LogWarning("CameraUtil: no camera or no screen size on " + gameObject()->name());
        return;
    }
    float s = cam->orthographicSize;
    // A 2400x1080 screen against 1920x1080 gives 0.45 / 0.5625 = 0.8, so a size of 10 is logged as
    // 8 and the camera receives 4.
    float scaled = s * ((static_cast<float>(sh) / static_cast<float>(sw)) / (height / width));
    engine::LogInfo("aa:" + Num(s));
    engine::LogInfo("bb:" + Num(scaled));
    cam->orthographicSize = scaled * 0.5f;
}
