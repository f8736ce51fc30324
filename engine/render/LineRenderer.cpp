/*
 * Keeps a polyline's points and turns them into bounds and painted segments. The indexed and
 * counted access is range-checked, and a refused change is logged and leaves the line as it was.
 * Bounds and painting go opposite ways: one brings world points into local space, the other takes
 * local points out to world space.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/DebugPicture.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
    if (count < 0 || count > kMaxPositions) {
        LogError("LineRenderer.positionCount: " + std::to_string(count) + " is out of range");
        return;
    }
    positions_.resize(static_cast<std::size_t>(count));
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) {
        LogError("LineRenderer.GetPosition: index " + std::to_string(index) + " is outside the line");
        return {};
    }
    return positions_[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPosition(int index, Vector3 p) {
    if (index < 0 || index >= positionCount()) {
        LogError("LineRenderer.SetPosition: index " + std::to_string(index) + " is outside the line");
        return;
    }
    positions_[static_cast<std::size_t>(index)] = p;
}

void LineRenderer::SetPositions(std::vector<Vector3> points) {
    if (points.size() > static_cast<std::size_t>(kMaxPositions)) {
        LogError("LineRenderer.SetPositions: too many points (" + std::to_string(points.size()) + ")");
        return;
    }
    positions_ = std::move(points);
}

Bounds LineRenderer::localBounds() const {
    if (positions_.empty()) return {};
    const Transform* t = transform();
    // World points go through the inverse transform; points that are already local, or a line
    // without a transform, pass through unchanged.
    auto local = [&](Vector3 p) { return useWorldSpace && t ? t->InverseTransformPoint(p) : p; };
    Bounds b(local(positions_[0]), {});
    for (const Vector3& p : positions_) b.Encapsulate(local(p));
    float half = std::max(startWidth, endWidth) * widthMultiplier * 0.5f;
    // Only x and y grow. Widths 1 and 3 with multiplier 1 add 1.5 on each side.
    b.extents.x += half;
    b.extents.y += half;
    return b;
}

void LineRenderer::DrawDebug(DebugCanvas& canvas) const {
    std::vector<Vector3> pts;
    pts.reserve(positions_.size() + 1);
    for (const Vector3& p : positions_) pts.push_back(useWorldSpace ? p : transform()->TransformPoint(p));
    // Closing needs three points; with two it would only retrace the single segment.
    if (loop && pts.size() > 2) pts.push_back(pts.front());
    if (pts.size() < 2) return;
    float total = 0;
    for (std::size_t i = 1; i < pts.size(); ++i) total += Vector3::Distance(pts[i - 1], pts[i]);
    float w0 = startWidth * widthMultiplier, w1 = endWidth * widthMultiplier;
    float done = 0;
    for (std::size_t i = 1; i < pts.size(); ++i) {
        float len = Vector3::Distance(pts[i - 1], pts[i]);
        // Width and colour run by distance, not by point number. Lengths 3 and 1 give 0..0.75 and
        // 0.75..1, so widths 1 and 3 meet at 2.5. If all points coincide, the division is skipped
        // and each segment spans 0..1.
        float ta = total > 0 ? done / total : 0, tb = total > 0 ? (done + len) / total : 1;
        canvas.PaintSegment(pts[i - 1], pts[i], w0 + (w1 - w0) * ta, w0 + (w1 - w0) * tb,
                            Color::Lerp(startColor, endColor, ta), Color::Lerp(startColor, endColor, tb));
        done += len;
    }
}

}  // namespace engine
