// 2D geometry on outlines: containment, nearest points, intersections and convex clipping. An outline
// is a list of points read as a closed polygon (the last point joins the first). Nothing here keeps
// state or changes its inputs.
#pragma once

#include <vector>

#include "engine/math/Math.h"

namespace engine {

// Even-odd crossing test. An edge counts when it is not horizontal, the point's y lies in
// (lower y, upper y] of the edge and the point is left of or on the edge at that y: so a point on a
// horizontal edge does not count that edge, and a point at a vertex counts the edge whose upper end
// it is. Fewer than three points contain nothing.
bool PointInPolygon(Vector2 point, const std::vector<Vector2>& polygon);
// The same test on (x, y); z is ignored.
bool PointInPolygon(Vector3 point, const std::vector<Vector2>& polygon);

// The point of segment ab nearest to `point`; a when a equals b.
Vector2 NearestPointOnSegment(Vector2 point, Vector2 a, Vector2 b);

// The point of the closed outline nearest to `point`; edges are tried as (i-1, i) for i = 0.. with the
// last point before point 0, and the first strictly nearest edge wins ties. One point: that point.
// Empty: (FLT_MAX, FLT_MAX).
Vector2 NearestPointOnPolygon(Vector2 point, const std::vector<Vector2>& polygon);
// Distance from `point` to that nearest point; +infinity for an empty outline.
float DistanceToPolygonEdges(Vector2 point, const std::vector<Vector2>& polygon);

// Smallest and largest x of the points; FLT_MAX and -FLT_MAX for an empty list.
float MinX(const std::vector<Vector2>& points);
float MaxX(const std::vector<Vector2>& points);

// Whether segments a1a2 and b1b2 share a point (end points included); `hit` gets it. For overlapping
// collinear segments it is the shared point nearest a1. `hit` is untouched when they do not meet.
bool SegmentIntersection(Vector2 a1, Vector2 a2, Vector2 b1, Vector2 b2, Vector2& hit);

// Convex: every turn goes the same way and the outline winds once. Turns whose sine is within
// `tolerance` count as straight; repeated points are skipped. Fewer than three distinct corners: false.
bool IsConvexPolygon(const std::vector<Vector2>& polygon, float tolerance = 1e-5f);

struct SegmentClip {
    enum class Kind { None, Point, Segment };
    Kind kind = Kind::None;
    Vector2 first;   // for Segment: the end nearer the segment's start
    Vector2 second;  // for Segment only
};

// The part of segment start-end inside a convex outline (either winding, boundary included): nothing,
// a single point (the segment only touches it, or has no length), or a segment from the end nearer
// `start`. Outlines with fewer than three points or no area give nothing.
SegmentClip ClipSegmentByConvexPolygon(Vector2 start, Vector2 end, const std::vector<Vector2>& polygon);

}  // namespace engine
