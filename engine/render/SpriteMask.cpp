/*
 * Gives the mask its sprite's bounds and draws its outline as four segments around the world
 * bounds, so a rotated mask shows as an upright box.
 */
#include "engine/render/SpriteMask.h"

#include "engine/camera/Camera.h"
#include "engine/render/DebugPicture.h"

namespace engine {

Bounds SpriteMask::localBounds() const { return sprite ? sprite->bounds() : Bounds{}; }

void SpriteMask::DrawDebug(DebugCanvas& canvas) const {
    if (!sprite) return;
    Bounds b = bounds();
    Vector3 lo = b.min(), hi = b.max();
    int h = canvas.frame().height;
    // World units per picture pixel: an orthographic size of 5 on a 500 pixel high frame gives 10
    // / 500 = 0.02.
    float pixel = h > 0 ? 2 * canvas.camera().orthographicSize / static_cast<float>(h) : 0;
    float z = b.center.z;
    // Inset by half a pixel so every edge lands on the bounds' own pixels.
    lo = {lo.x + pixel * 0.5f, lo.y + pixel * 0.5f, z};
    hi = {hi.x - pixel * 0.5f, hi.y - pixel * 0.5f, z};
    const Vector3 corners[4] = {lo, {hi.x, lo.y, z}, hi, {lo.x, hi.y, z}};
    for (int i = 0; i < 4; ++i)
        canvas.PaintSegment(corners[i], corners[(i + 1) % 4], pixel, pixel, kOutline, kOutline);
}

}  // namespace engine
