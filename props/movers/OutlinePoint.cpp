/*
 * Picks a random point in a polygon by rejection: it draws from an upright rectangle and keeps the
 * first draw that the polygon test accepts. The corners come from scene objects, flattened to x
 * and y, and both helpers keep no state between calls.
 */
#include "props/movers/OutlinePoint.h"

#include <algorithm>

#include "frame/MyHelper.h"

namespace movers {

engine::Vector3 RandomPointInOutline(const std::vector<engine::Vector2>& outline, engine::Vector2 a,
                                     engine::Vector2 b, engine::Vector3 fallback, const std::string& who) {
    if (outline.size() >= 3) {
        // The two corners may be given in any order: a (4, 1) and b (-2, 3) give x from -2 to 4
        // and y from 1 to 3.
        const float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
        const float y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
        for (int i = 0; i < kMaxOutlineTries; ++i) {
            const engine::Vector3 p{engine::Random::Range(x0, x1), engine::Random::Range(y0, y1), 0};
            if (MyHelper::IsInPolygon(p, outline)) return p;
        }
    }
    engine::LogWarning(who + ": found no random point inside the outline; using its first point");
    return outline.empty() ? fallback : engine::Vector3{outline[0].x, outline[0].y, 0};
}

std::vector<engine::Vector2> OutlineOf(const std::vector<engine::Ref<engine::GameObject>>& points, bool world) {
    std::vector<engine::Vector2> out;
    out.reserve(points.size());
    for (const engine::Ref<engine::GameObject>& p : points) {
        const engine::GameObject* o = p.Get();
        // A missing object shortens the outline and its neighbours are joined directly, so four
        // objects with one missing make a triangle.
        if (!o) continue;
        const engine::Vector3 v = world ? o->transform()->position() : o->transform()->localPosition();
        out.push_back({v.x, v.y});
    }
    return out;
}

}  // namespace movers
