/*
 * Enlarges the camera's orthographic size once, in Awake, and only when isExpand is set; in the
 * other cases the size is written back unchanged.
 */
#include "frame/CamMatchWidth.h"

#include "engine/camera/Camera.h"

void CamMatchWidth::Awake() {
    engine::Camera* cam = GetComponent<engine::Camera>();
    if (!cam) {
        engine::LogWarning("CamMatchWidth: no camera on " + gameObject()->name());
        return;
    }
    float size = cam->orthographicSize;
    int sw = engine::Screen::width(), sh = engine::Screen::height();
    if (isExpand && sw > 0 && sh > 0 && height > 0) {
        float design = width / height;
        float aspect = static_cast<float>(sw) / static_cast<float>(sh);
        // Visible width is proportional to size * aspect, so design / aspect restores it: a 16:9
        // design on a 4:3 screen turns 5.4 into 7.2.
        if (aspect < design) size = size * design / aspect;
    }
    cam->orthographicSize = size;
}
