/*
 * Gives the fish random points in its pond, using the outline as polygon and the two corner
 * objects as the rectangle to draw from.
 */
#include "props/movers/Port_FishMoveRange.h"

#include "props/movers/OutlinePoint.h"

namespace {

// A missing corner counts as (0, 0), which stretches or shrinks the rectangle to the local origin.
engine::Vector2 LocalXY(const engine::Ref<engine::GameObject>& o) {
    const engine::Vector3 p = o ? o->transform()->localPosition() : engine::Vector3{};
    return {p.x, p.y};
}

}  // namespace

engine::Vector3 Port_FishMoveRange::GetNextPoint() {
    // Outline objects moved after this first read change nothing, while the corners are read at
    // each call. An outline that came out empty is read again next time.
    if (range_V3s.empty())
        for (const engine::Vector2& p : movers::OutlineOf(range_Tfs, false)) range_V3s.push_back({p.x, p.y, 0});
    std::vector<engine::Vector2> outline;
    outline.reserve(range_V3s.size());
    for (const engine::Vector3& p : range_V3s) outline.push_back({p.x, p.y});
    return movers::RandomPointInOutline(outline, LocalXY(lRangePoint), LocalXY(rRangePoint), {},
                                        "Port_FishMoveRange " + gameObject()->name());
}
