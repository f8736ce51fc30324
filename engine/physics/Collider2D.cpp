/*
 * Holds the geometry of 2D shapes (size, containment, ray hits, extent) and the collider base that
 * feeds it. A concrete collider builds its outline in WorldShape and lists the numbers it depends
 * on in ShapeValues. Cached uses both to rebuild the world shape only after a change, and the
 * padded prefilters read that cache, whereas bounds and OverlapPoint build a fresh shape on each
 * call.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/geometry/Geometry.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
// Points this close to an outline are on it.
constexpr float kOnEdge = 1e-5f;
constexpr float kInf = std::numeric_limits<float>::infinity();

// Positive when b lies anticlockwise from a, and zero when the two are parallel.
float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// Shoelace sum in which j trails i and starts at the last point, so the closing edge counts. An
// anticlockwise unit square gives 1, a clockwise one -1; an empty list never enters the loop.
float SignedArea(const std::vector<Vector2>& p) {
    float a = 0;
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) a += Cross(p[j], p[i]);
    return a * 0.5f;
}

// Either winding is accepted; fewer than three points or a collapsed outline is not.
bool Usable(const std::vector<Vector2>& outline) {
    return outline.size() >= 3 && std::fabs(SignedArea(outline)) > 1e-12f;
}

// Ray o + d t against segment ab; t >= 0 and not beyond maxT.
bool RaySegment(Vector2 o, Vector2 d, Vector2 a, Vector2 b, float maxT, float& t, Vector2& normal) {
    Vector2 e = b - a;
    float len2 = e.SqrMagnitude();
    if (len2 < 1e-20f) return false;
    float denom = Cross(d, e);
    Vector2 ao = a - o;
    float found;
    // The cross product grows with the segment's length, so the threshold is scaled by it and
    // depends on the angle alone for a unit d.
    if (std::fabs(denom) < 1e-9f * std::sqrt(len2)) {
        // Parallel: only a segment on the ray's own line is met, at its nearer part.
        if (std::fabs(Cross(ao, d)) > kOnEdge) return false;
        float ta = Vector2::Dot(ao, d), tb = Vector2::Dot(b - o, d);
        if (ta < 0 && tb < 0) return false;
        // Opposite signs put the origin between the ends: -1 and 3 give 0, while 2 and 5 give 2,
        // the nearer end.
        found = (ta < 0) != (tb < 0) ? 0.0f : std::min(ta, tb);
    } else {
        // Solves o + d t = a + e s. From (0, 0) along (1, 0) against (2, -1) to (2, 1), denom is
        // 2, s is 0.5 and found is 2.
        float s = Cross(ao, d) / denom;
        found = Cross(ao, e) / denom;
        // A little overrun at both ends keeps a ray aimed at a shared corner from slipping between
        // two edges.
        if (s < -kOnEdge || s > 1 + kOnEdge) return false;
        if (found < 0) {
            // The origin on the segment itself, within rounding.
            if (found < -kOnEdge) return false;
            found = 0;
        }
    }
    if (found > maxT) return false;
    t = found;
    Vector2 n = Vector2(-e.y, e.x).Normalized();
    // Turned against the ray, so the outline's winding does not affect the normal.
    normal = Vector2::Dot(n, d) > 0 ? -n : n;
    return true;
}
}  // namespace

// Tells whether there is anything to hit: a circle needs a positive radius, a polyline one segment
// of real length, and outlines one with area.
bool Shape2D::HasSize() const {
    switch (kind) {
        case Kind::Circle:
            return radius > 0;
        case Kind::Polyline:
            if (paths.empty()) return false;
            for (std::size_t i = 1; i < paths[0].size(); ++i)
                if ((paths[0][i] - paths[0][i - 1]).SqrMagnitude() > 1e-20f) return true;
            return false;
        case Kind::Outlines:
            for (const auto& p : paths)
                if (Usable(p)) return true;
            return false;
    }
    return false;
}

bool Shape2D::Contains(Vector2 p) const {
    switch (kind) {
        case Kind::Circle:
            return radius > 0 && (p - centre).Magnitude() <= radius + kOnEdge;
        case Kind::Polyline:
            return false;
        case Kind::Outlines: {
            // Even-odd rule: a point inside an outer outline and also inside a hole toggles twice
            // and ends up outside. The edge check returns at once, so a hole's rim still belongs
            // to the shape.
            bool inside = false;
            for (const auto& outline : paths) {
                if (!Usable(outline)) continue;
                if (DistanceToPolygonEdges(p, outline) <= kOnEdge) return true;
                if (PointInPolygon(p, outline)) inside = !inside;
            }
            return inside;
        }
    }
    return false;
}

// Expects d of unit length, since the circle formula leaves out its square and the result is used
// as a distance. An origin inside the shape is a hit at distance 0 with the normal pointing back
// along the ray. A negative or NaN limit becomes 0.
bool Shape2D::Raycast(Vector2 o, Vector2 d, float maxDistance, float& distance, Vector2& point,
                      Vector2& normal) const {
    if (!(maxDistance >= 0)) maxDistance = 0;
    if (Contains(o)) {
        distance = 0;
        point = o;
        normal = -d;
        return true;
    }
    float best = kInf;
    Vector2 bestNormal;
    // Passing the best distance so far as the limit drops farther segments early; on a tie the
    // first segment keeps its normal.
    auto trySegment = [&](Vector2 a, Vector2 b) {
        float t;
        Vector2 n;
        if (RaySegment(o, d, a, b, std::min(best, maxDistance), t, n) && t < best) {
            best = t;
            bestNormal = n;
        }
    };
    switch (kind) {
        case Kind::Circle: {
            if (radius <= 0) return false;
            Vector2 m = o - centre;
            // From (-5, 0) along (1, 0) to a circle of radius 2 at the origin: b = -5, c = 21,
            // disc = 4, so t = 5 - 2 = 3.
            float b = Vector2::Dot(m, d), c = m.SqrMagnitude() - radius * radius;
            float disc = b * b - c;
            // The origin is already known to be outside, so b > 0 means the ray is moving away
            // from the circle.
            if (b > 0 || disc < 0) return false;
            float t = -b - std::sqrt(disc);
            if (t > maxDistance) return false;
            best = std::max(0.0f, t);
            bestNormal = (o + d * best - centre).Normalized();
            break;
        }
        case Kind::Polyline:
            if (!paths.empty())
                for (std::size_t i = 1; i < paths[0].size(); ++i) trySegment(paths[0][i - 1], paths[0][i]);
            break;
        case Kind::Outlines:
            for (const auto& outline : paths) {
                if (!Usable(outline)) continue;
                for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++)
                    trySegment(outline[j], outline[i]);
            }
            break;
    }
    if (best == kInf) return false;
    distance = best;
    point = o + d * best;
    normal = bestNormal;
    return true;
}

// A shape without points yields a zero box at the world origin, so callers wanting to tell it
// apart need HasSize.
void Shape2D::Extent(Vector2& mn, Vector2& mx) const {
    if (kind == Kind::Circle) {
        float r = std::max(0.0f, radius);
        mn = centre - Vector2(r, r);
        mx = centre + Vector2(r, r);
        return;
    }
    bool any = false;
    for (const auto& p : paths)
        for (Vector2 v : p) {
            if (!any) mn = mx = v;
            mn = {std::min(mn.x, v.x), std::min(mn.y, v.y)};
            mx = {std::max(mx.x, v.x), std::max(mx.y, v.y)};
            any = true;
        }
    if (!any) mn = mx = Vector2{};
}

Transform* RaycastHit2D::transform() const {
    Collider2D* c = collider.Get();
    return c ? c->transform() : nullptr;
}

// Projects the 3D transform onto the x-y plane by dropping z. An object turned 60 degrees about y
// therefore has its x axis shortened to half.
Collider2D::Affine2D Collider2D::WorldAffine() const {
    Affine3 m = engine::WorldAffine(transform());
    return {{m.origin.x, m.origin.y}, {m.axis[0].x, m.axis[0].y}, {m.axis[1].x, m.axis[1].y}};
}

// An override calls this first and appends its own values. A value the shape uses but the list
// omits would leave the cached shape stale after an edit.
void Collider2D::ShapeValues(std::vector<float>& out) const {
    out.push_back(offset->x);
    out.push_back(offset->y);
}

namespace {
// Widening of a cached box: the shape tests allow kOnEdge, along a segment
// relative to its length.
float Pad(Vector2 mn, Vector2 mx) { return kOnEdge * 4 * (1 + std::max(mx.x - mn.x, mx.y - mn.y)); }
}  // namespace

// Checks for change in two stages: the global edit counter first, then this collider's own values
// if anything anywhere was edited. The returned reference stays tied to this collider's cache.
const Collider2D::Cache& Collider2D::Cached() const {
    std::uint64_t stamp = transform()->worldStamp();
    std::uint64_t edits = ShapeEdits::count();
    // Every shape value counts its writes: with none anywhere since they were
    // read, they are as read.
    if (!cache_.built || cache_.edits != edits) {
        // Scratch for the comparison, so a steady shape costs no allocation.
        thread_local std::vector<float> values;
        values.clear();
        ShapeValues(values);
        // Stored even when the values turn out equal, so an edit to some other collider costs one
        // comparison and not one per call.
        cache_.edits = edits;
        if (!cache_.built || cache_.values != values) {
            cache_.values = values;
            cache_.built = false;
        }
    }
    // Reached with built still set only when the values are unchanged, which leaves the transform
    // stamp as the last reason to rebuild.
    if (cache_.built && cache_.stamp == stamp) return cache_;
    cache_.built = true;
    cache_.stamp = stamp;
    WorldShape(cache_.shape);
    cache_.shape.Extent(cache_.min, cache_.max);
    cache_.z = transform()->position().z;
    return cache_;
}

void Collider2D::CachedExtent(Vector2& mn, Vector2& mx) const {
    const Cache& c = Cached();
    // The padding scales with the larger side: a box 9 units wide is widened by 4e-5 * 10 = 0.0004
    // on each side.
    float pad = Pad(c.min, c.max);
    mn = c.min - Vector2(pad, pad);
    mx = c.max + Vector2(pad, pad);
}

bool Collider2D::BoundsMayHold(Vector2 p) const {
    const Cache& c = Cached();
    float pad = Pad(c.min, c.max);
    return p.x >= c.min.x - pad && p.x <= c.max.x + pad && p.y >= c.min.y - pad && p.y <= c.max.y + pad;
}

// Clips the ray to the x and then the y slab, keeping the overlap in t0 to t1; an empty overlap
// means a miss. True only means that the exact test is worth running.
bool Collider2D::BoundsMayMeet(Vector2 o, Vector2 d, float distance) const {
    const Cache& c = Cached();
    float pad = Pad(c.min, c.max);
    float t0 = 0, t1 = distance;
    const float lo[2] = {c.min.x - pad, c.min.y - pad}, hi[2] = {c.max.x + pad, c.max.y + pad};
    const float org[2] = {o.x, o.y}, dir[2] = {d.x, d.y};
    for (int k = 0; k < 2; ++k) {
        if (std::fabs(dir[k]) < 1e-12f) {
            // Parallel to this slab, so there is no distance to divide out and the origin itself
            // must lie within it.
            if (org[k] < lo[k] || org[k] > hi[k]) return false;
            continue;
        }
        float a = (lo[k] - org[k]) / dir[k], b = (hi[k] - org[k]) / dir[k];
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        // Slack for rounding of the slab distances; this only prefilters.
        if (t0 > t1 + 1e-4f * (1 + std::fabs(t1))) return false;
    }
    return true;
}

Bounds Collider2D::bounds() const {
    if (!gameObject()) return {};
    Shape2D s;
    WorldShape(s);
    Vector2 mn, mx;
    s.Extent(mn, mx);
    float z = transform()->position().z;
    Bounds b;
    // The box has no depth: both corners sit at the object's world z.
    b.SetMinMax({mn.x, mn.y, z}, {mx.x, mx.y, z});
    return b;
}

bool Collider2D::OverlapPoint(Vector2 point) const {
    if (!isActiveAndEnabled()) return false;
    Shape2D s;
    WorldShape(s);
    // HasSize comes first so that a shape with nothing to hit is never reported.
    return s.HasSize() && s.Contains(point);
}

void Collider2D::Awake() { PhysicsWorld::Get().Add(this); }
void Collider2D::OnEnable() { PhysicsWorld::Get().Add(this); }
// Only notes the switch; removal from the world waits for OnDestroy.
void Collider2D::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->NoteSwitched();
}
void Collider2D::OnDestroy() {
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->Remove(this);
}

}  // namespace engine
