/*
 * Answers point, distance, intersection and clipping questions about segments and polygons in the
 * plane. Polygons are vertex lists whose last vertex joins the first, with no repeated closing
 * vertex needed. Inputs and results are floats, but products and divisions are done in double to
 * limit rounding. The functions share no state; the polygon distance is built on the nearest point
 * of each edge, while intersection and clipping use a tolerance that scales with the coordinates.
 */
#include "engine/geometry/Geometry.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

namespace engine {

namespace {

constexpr float kFloatMax = std::numeric_limits<float>::max();
constexpr double kTwoPi = 6.283185307179586;

struct D2 {
    double x = 0, y = 0;
    D2() = default;
    D2(double x_, double y_) : x(x_), y(y_) {}
    explicit D2(Vector2 v) : x(v.x), y(v.y) {}
    D2 operator+(D2 o) const { return {x + o.x, y + o.y}; }
    D2 operator-(D2 o) const { return {x - o.x, y - o.y}; }
    D2 operator*(double s) const { return {x * s, y * s}; }
    Vector2 ToVector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }
};

// Equals the product of the lengths times the sine of the angle from a to b, so it is positive for
// a counterclockwise turn with y up and zero for parallel vectors.
double Cross(D2 a, D2 b) { return a.x * b.y - a.y * b.x; }
double Dot(D2 a, D2 b) { return a.x * b.x + a.y * b.y; }
double Length(D2 a) { return std::sqrt(Dot(a, a)); }

double Scale(double scale, Vector2 p) { return std::max({scale, std::fabs(double(p.x)), std::fabs(double(p.y))}); }

// Distances below this count as zero; grows with the size of the coordinates involved.
double DistanceTolerance(std::initializer_list<Vector2> points) {
    // Starting at 1 keeps the tolerance at 1e-6 or more near the origin; a coordinate of 5000
    // raises it to 0.005.
    double scale = 1.0;
    for (Vector2 p : points) scale = Scale(scale, p);
    return 1e-6 * scale;
}

double DistanceTolerance(const std::vector<Vector2>& polygon, Vector2 a, Vector2 b) {
    double scale = Scale(Scale(1.0, a), b);
    for (Vector2 p : polygon) scale = Scale(scale, p);
    return 1e-6 * scale;
}

// Positive for counterclockwise vertices with y up, negative for clockwise ones; the clipper reads
// the winding from this sign.
double SignedArea(const std::vector<Vector2>& polygon) {
    double area = 0;
    for (std::size_t i = 0, n = polygon.size(); i < n; ++i)
        area += Cross(D2(polygon[i]), D2(polygon[(i + 1) % n]));
    return area / 2;
}

}  // namespace

// Counts the edges met by a ray going towards +x; an odd count means inside. For the unit square,
// (0.5, 0.5) meets only the right edge. Boundary points are not treated alike: (1, 0.5) counts one
// edge and is inside, while (0, 0.5) counts two and is outside.
bool PointInPolygon(Vector2 point, const std::vector<Vector2>& polygon) {
    const std::size_t n = polygon.size();
    if (n == 0) return false;
    int count = 0;
    for (std::size_t i = 1; i <= n; ++i) {
        Vector2 prev = polygon[i - 1];
        Vector2 cur = polygon[i % n];
        if (prev.y == cur.y) continue;
        float lowY = std::min(prev.y, cur.y);
        float highY = std::max(prev.y, cur.y);
        // Open at the low end and closed at the high end, so a ray through a vertex where the
        // outline continues upward counts one of the two edges, not both.
        if (!(point.y > lowY && point.y <= highY)) continue;
        if (point.x > std::max(prev.x, cur.x)) continue;
        if (prev.x == cur.x) {
            ++count;
            continue;
        }
        double xAt = prev.x + (double(point.y) - prev.y) * (double(cur.x) - prev.x) / (double(cur.y) - prev.y);
        if (point.x <= xAt) ++count;
    }
    return count % 2 == 1;
}

bool PointInPolygon(Vector3 point, const std::vector<Vector2>& polygon) {
    return PointInPolygon(Vector2{point.x, point.y}, polygon);
}

// Projects the point onto the line and limits the result to the segment. For (3, 5) and a segment
// from (0, 0) to (10, 0), t is 30 / 100 and the result is (3, 0). At or beyond an end, that
// endpoint is returned unchanged, free of rounding.
Vector2 NearestPointOnSegment(Vector2 point, Vector2 a, Vector2 b) {
    D2 ab = D2(b) - D2(a);
    double len2 = Dot(ab, ab);
    if (len2 == 0) return a;
    double t = Dot(D2(point) - D2(a), ab) / len2;
    if (t >= 1) return b;
    if (t <= 0) return a;
    return (D2(a) + ab * t).ToVector2();
}

// On a tie the edge found first wins. An empty polygon gives (kFloatMax, kFloatMax), which is why
// DistanceToPolygonEdges handles that case before calling.
Vector2 NearestPointOnPolygon(Vector2 point, const std::vector<Vector2>& polygon) {
    const std::size_t n = polygon.size();
    Vector2 best{kFloatMax, kFloatMax};
    double bestDistance = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t prev = i == 0 ? n - 1 : i - 1;
        Vector2 q = NearestPointOnSegment(point, polygon[i], polygon[prev]);
        double d = Length(D2(q) - D2(point));
        if (d < bestDistance) {
            bestDistance = d;
            best = q;
        }
    }
    return best;
}

// Measures to the outline, not the area: the centre of a unit square is 0.5 away, not 0.
float DistanceToPolygonEdges(Vector2 point, const std::vector<Vector2>& polygon) {
    if (polygon.empty()) return std::numeric_limits<float>::infinity();
    Vector2 q = NearestPointOnPolygon(point, polygon);
    return static_cast<float>(Length(D2(q) - D2(point)));
}

// An empty list gives kFloatMax here and -kFloatMax from MaxX, so the minimum then exceeds the
// maximum.
float MinX(const std::vector<Vector2>& points) {
    float m = kFloatMax;
    for (Vector2 p : points) m = std::min(m, p.x);
    return m;
}

float MaxX(const std::vector<Vector2>& points) {
    float m = -kFloatMax;
    for (Vector2 p : points) m = std::max(m, p.x);
    return m;
}

// `hit` is written only when the result is true. Segments no longer than the tolerance are treated
// as points first, since the later steps divide by both lengths.
bool SegmentIntersection(Vector2 a1, Vector2 a2, Vector2 b1, Vector2 b2, Vector2& hit) {
    const double tol = DistanceTolerance({a1, a2, b1, b2});
    D2 p(a1), r = D2(a2) - D2(a1), q(b1), s = D2(b2) - D2(b1);
    double rLen = Length(r), sLen = Length(s);

    if (rLen <= tol && sLen <= tol) {
        if (Length(q - p) > tol) return false;
        hit = a1;
        return true;
    }
    if (rLen <= tol) {
        if (Length(D2(NearestPointOnSegment(a1, b1, b2)) - p) > tol) return false;
        hit = a1;
        return true;
    }
    if (sLen <= tol) {
        if (Length(D2(NearestPointOnSegment(b1, a1, a2)) - q) > tol) return false;
        hit = b1;
        return true;
    }

    D2 qp = q - p;
    double denom = Cross(r, s);
    // Dividing by both lengths would leave the sine of the angle, so this tests direction alone,
    // whatever the segment lengths.
    if (std::fabs(denom) <= 1e-12 * rLen * sLen) {
        // Parallel: they meet only when collinear and overlapping.
        if (std::fabs(Cross(qp, r)) / rLen > tol) return false;
        double rr = Dot(r, r);
        // Positions of b1 and b2 along the first segment, where 0 is a1 and 1 is a2. For 0 to 10
        // against 4 to 14 they are 0.4 and 1.4, so the overlap runs from 0.4 to 1 and the hit is
        // at 4, its end nearest a1.
        double t0 = Dot(qp, r) / rr;
        double t1 = t0 + Dot(s, r) / rr;
        double lo = std::max(0.0, std::min(t0, t1));
        double hi = std::min(1.0, std::max(t0, t1));
        if (lo > hi + tol / rLen) return false;
        hit = (p + r * std::min(lo, 1.0)).ToVector2();
        return true;
    }
    // Solves p + r * t = q + s * u. For (0, 0)-(4, 0) and (1, -1)-(1, 1), denom is 8, t is 0.25
    // and u is 0.5, which gives (1, 0).
    double t = Cross(qp, s) / denom;
    double u = Cross(qp, r) / denom;
    // Turns the distance tolerance into a fraction of each segment's length, as t and u are
    // fractions.
    double tSlack = tol / rLen, uSlack = tol / sLen;
    if (t < -tSlack || t > 1 + tSlack || u < -uSlack || u > 1 + uSlack) return false;
    hit = (p + r * std::clamp(t, 0.0, 1.0)).ToVector2();
    return true;
}

bool IsConvexPolygon(const std::vector<Vector2>& polygon, float tolerance) {
    std::vector<D2> pts;
    for (Vector2 v : polygon) {
        D2 p(v);
        // Repeated neighbours must go, because a zero-length edge would make the sine below divide
        // by zero.
        if (!pts.empty() && pts.back().x == p.x && pts.back().y == p.y) continue;
        pts.push_back(p);
    }
    while (pts.size() > 1 && pts.front().x == pts.back().x && pts.front().y == pts.back().y) pts.pop_back();
    const std::size_t n = pts.size();
    if (n < 3) return false;

    int sign = 0;
    double turning = 0;
    for (std::size_t i = 0; i < n; ++i) {
        D2 e1 = pts[i] - pts[(i + n - 1) % n];
        D2 e2 = pts[(i + 1) % n] - pts[i];
        double cross = Cross(e1, e2);
        double dot = Dot(e1, e2);
        double sine = cross / (Length(e1) * Length(e2));
        // `tolerance` is compared with the sine of the turn, not with a distance. A nearly
        // straight vertex is accepted whichever way it bends.
        if (std::fabs(sine) <= tolerance) {
            if (dot < 0) return false;  // the outline folds back on itself
            continue;
        }
        int s = sine > 0 ? 1 : -1;
        if (sign == 0) sign = s;
        else if (s != sign) return false;
        // Adds the signed turn angle. A square totals four quarter turns, one full circle; a
        // five-pointed star turns 144 degrees five times, two circles, and fails the final test.
        turning += std::atan2(cross, dot);
    }
    // Same-way turns that wind twice or more (a star) are not convex.
    return sign != 0 && std::fabs(std::fabs(turning) - kTwoPi) < 1e-3;
}

// Narrows the range tEnter to tLeave edge by edge, which is correct only for a convex polygon;
// convexity is not checked here. For the square from 0 to 2 and a segment from (-1, 1) to (3, 1),
// the left edge gives 0.25 and the right edge 0.75, so the result is (0, 1) to (2, 1).
SegmentClip ClipSegmentByConvexPolygon(Vector2 start, Vector2 end, const std::vector<Vector2>& polygon) {
    SegmentClip none;
    const std::size_t n = polygon.size();
    if (n < 3) return none;
    const double tol = DistanceTolerance(polygon, start, end);
    double area = SignedArea(polygon);
    if (std::fabs(area) <= tol * tol) return none;
    // (e.y, -e.x) points outward for counterclockwise vertices; -1 flips it for clockwise ones, so
    // either winding works.
    const double orientation = area > 0 ? 1.0 : -1.0;

    D2 a(start), d = D2(end) - D2(start);
    double dLen = Length(d);
    double tEnter = 0, tLeave = 1;
    for (std::size_t i = 0; i < n; ++i) {
        D2 pi(polygon[i]), e = D2(polygon[(i + 1) % n]) - pi;
        double eLen = Length(e);
        if (eLen == 0) continue;
        // Outward unit normal of this edge.
        D2 normal = D2(e.y, -e.x) * (orientation / eLen);
        double num = Dot(normal, a - pi);  // > 0: start is outside this edge
        double den = Dot(normal, d);
        // A segment parallel to the edge never crosses it, so only its side matters. A zero-length
        // segment takes this path for every edge and becomes a point-in-polygon test.
        if (std::fabs(den) <= 1e-12 * std::max(dLen, 1.0)) {
            if (num > tol) return none;
            continue;
        }
        double t = -num / den;
        // Moving along the outward normal means leaving at this edge, otherwise entering; the
        // earliest exit and the latest entry bound the part inside.
        if (den > 0) tLeave = std::min(tLeave, t);
        else tEnter = std::max(tEnter, t);
    }

    double slack = dLen > 0 ? tol / dLen : 0;
    if (tEnter > tLeave + slack) return none;
    SegmentClip clip;
    if (dLen <= tol || (tLeave - tEnter) * dLen <= tol) {
        clip.kind = SegmentClip::Kind::Point;
        double t = std::clamp((tEnter + tLeave) / 2, 0.0, 1.0);
        clip.first = dLen <= tol ? start : (a + d * t).ToVector2();
        return clip;
    }
    clip.kind = SegmentClip::Kind::Segment;
    // An end that was not clipped is returned as given, so it still compares equal to the input.
    clip.first = tEnter <= 0 ? start : (a + d * tEnter).ToVector2();
    clip.second = tLeave >= 1 ? end : (a + d * tLeave).ToVector2();
    return clip;
}

}  // namespace engine
