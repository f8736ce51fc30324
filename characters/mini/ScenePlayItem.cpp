/*
 * Turns the children of each range parent into a polygon once, then keeps dragged points inside
 * those polygons. Ranges builds on demand, so a query that comes before Start works too. Clamp
 * finds the range under the point through RangeAt and keeps its index in the caller's p0Index, so
 * each item remembers its own floor between calls.
 */
#include "characters/mini/ScenePlayItem.h"

#include <string>

#include "engine/geometry/Geometry.h"

using engine::Vector2;
using engine::Vector3;

namespace {

// Corners on the outline count as inside, whichever edge they sit on.
constexpr float kOnOutline = 1e-4f;

bool Holds(const std::vector<Vector2>& outline, Vector2 p) {
    if (outline.size() < 3) return false;
    return engine::PointInPolygon(p, outline) || engine::DistanceToPolygonEdges(p, outline) <= kOnOutline;
}

}  // namespace

ScenePlayItem* ScenePlayItem::Instance() { return instance_.Get(); }

void ScenePlayItem::OnEnable() { instance_ = engine::Ref<ScenePlayItem>(this); }

void ScenePlayItem::OnDisable() {
    // Only the current set clears the instance: if B is enabled before A is disabled, A's disable
    // leaves B in place.
    if (instance_.Get() == this) instance_.Reset();
}

void ScenePlayItem::Start() { Ranges(); }

const std::vector<std::vector<Vector2>>& ScenePlayItem::Ranges() {
    if (built_) return miniPlayRange;
    // Never set back here, so corners moved after the first build do not change the outlines.
    built_ = true;
    miniPlayRange.clear();
    for (const auto& par : miniPlayRangePar) {
        std::vector<Vector2> outline;
        if (engine::GameObject* p = par.Get()) {
            engine::Transform* tf = p->transform();
            for (int i = 0; i < tf->childCount(); ++i) outline.emplace_back(tf->GetChild(i)->position());
        }
        if (outline.size() < 3) {
            engine::LogError("ScenePlayItem " + gameObject()->name() + ": range " +
                             std::to_string(miniPlayRange.size()) + " has fewer than three corners; ignored");
            outline.clear();
        }
        miniPlayRange.push_back(std::move(outline));
    }
    return miniPlayRange;
}

int ScenePlayItem::RangeAt(Vector2 point) {
    const auto& ranges = Ranges();
    for (std::size_t i = 0; i < ranges.size(); ++i)
        if (Holds(ranges[i], point)) return static_cast<int>(i);
    return -1;
}

bool ScenePlayItem::Clamp(Vector3 point, int& p0Index, Vector3& placed) {
    const auto& ranges = Ranges();
    if (int at = RangeAt(Vector2(point)); at >= 0) p0Index = at;
    // The index belongs to the caller and may be -1 or too large for this set, so it is checked
    // before it is used.
    if (p0Index < 0 || p0Index >= static_cast<int>(ranges.size()) || ranges[p0Index].empty()) {
        engine::LogError(kNoRange);
        return false;
    }
    const std::vector<Vector2>& outline = ranges[p0Index];
    if (!engine::IsConvexPolygon(outline)) engine::LogError(kNonConvex);
    engine::GameObject* par = miniPlayRangePar[p0Index].Get();
    const Vector2 centre = par ? Vector2(par->transform()->position()) : Vector2(point);
    // For a square from -1 to 1 centred on (0, 0), a point at (3, 0) leaves the segment from (0,
    // 0) to (1, 0), and its second end (1, 0) is the place. A point inside the square is its own
    // second end.
    const engine::SegmentClip clip = engine::ClipSegmentByConvexPolygon(centre, Vector2(point), outline);
    switch (clip.kind) {
        case engine::SegmentClip::Kind::Segment: placed = {clip.second.x, clip.second.y, 0}; return true;
        case engine::SegmentClip::Kind::Point: placed = {clip.first.x, clip.first.y, 0}; return true;
        case engine::SegmentClip::Kind::None: break;
    }
    engine::LogError(kNoIntersection);
    // With no overlap the point is used as given, its z included, whereas the clipped cases set z
    // to 0.
    placed = point;
    return true;
}
