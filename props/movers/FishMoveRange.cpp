/*
 * Gathers the outline and the two corners in world space, has a shared helper draw the point, and
 * can shift it to a parent's position.
 */
#include "props/movers/FishMoveRange.h"

#include "props/movers/OutlinePoint.h"

namespace {

// A missing corner falls back to the pond's own position.
engine::Vector2 WorldXY(const engine::Ref<engine::GameObject>& o, engine::Vector3 fallback) {
    const engine::Vector3 p = o ? o->transform()->position() : fallback;
    return {p.x, p.y};
}

}  // namespace

engine::Vector3 FishMoveRange::GetNextPoint_World() {
    const engine::Vector3 own = transform()->position();
    return movers::RandomPointInOutline(movers::OutlineOf(range_Tfs, true), WorldXY(lRangePoint, own),
                                        WorldXY(rRangePoint, own), {own.x, own.y, 0},
                                        "FishMoveRange " + gameObject()->name());
}

engine::Vector3 FishMoveRange::GetNextPoint_Local(engine::Transform* fishPar) {
    const engine::Vector3 p = GetNextPoint_World();
    // A point at (5, 2) under a parent at (3, 1) becomes (2, 1).
    return fishPar ? p - fishPar->position() : p;
}
