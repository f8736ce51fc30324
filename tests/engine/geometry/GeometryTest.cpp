/*
 * Runs tables of small hand-checkable shapes through the 2D geometry functions: point in polygon,
 * nearest points, x extremes, segment crossing, convexity and clipping. Polygons are lists of
 * corners whose last point joins the first. Many cases sit exactly on an edge, corner or end
 * point, because that is where a changed comparison shows first, and several tables run again with
 * the corners reversed to show that the winding direction does not matter.
 */
#include "engine/geometry/Geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using engine::SegmentClip;
using engine::Vector2;
using Poly = std::vector<Vector2>;

// The value expected from MinX and from the nearest point when there are no points; MaxX gives its
// negative.
constexpr float kFloatMax = std::numeric_limits<float>::max();

// Counter-clockwise with y pointing up, so Reversed turns it clockwise.
const Poly kSquare = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};

// Takes its own copy, so shared shapes such as kSquare stay unchanged.
Poly Reversed(Poly p) {
    std::reverse(p.begin(), p.end());
    return p;
}

std::string Text(Vector2 v) {
    std::ostringstream s;
    s << "(" << v.x << ", " << v.y << ")";
    return s.str();
}

// Allows 1e-5 on each axis for rounding; the label and the printed point tell which table row
// failed.
void ExpectNear(Vector2 actual, Vector2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what << ": got " << Text(actual);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what << ": got " << Text(actual);
}

TEST(GeometryPointInPolygon, EvenOddWithTheBoundaryRules) {
    const Poly uShape = {{0, 0}, {6, 0}, {6, 4}, {4, 4}, {4, 1}, {2, 1}, {2, 4}, {0, 4}};
    const Poly triangle = {{0, 0}, {4, 0}, {0, 4}};
    struct Case {
        const char* name;
        const Poly* poly;
        Vector2 p;
        bool inside;
    };
    // The results fit counting the edges at or to the right of the point, where an edge includes
    // its upper end but not its lower one. At (0, 2) both sides of the square count, two, so
    // outside; at (4, 2) only the right side counts, one, so inside. In the notch at (3, 3) the
    // edges at x = 4 and x = 6 make two, outside.
    const Case cases[] = {
        {"centre", &kSquare, {2, 2}, true},
        {"right of", &kSquare, {5, 2}, false},
        {"left of", &kSquare, {-1, 2}, false},
        {"above", &kSquare, {2, 5}, false},
        {"on the bottom edge", &kSquare, {2, 0}, false},  // horizontal edge not counted
        {"on the top edge", &kSquare, {2, 4}, true},      // upper ends count
        {"on the left edge", &kSquare, {0, 2}, false},   // counts both side edges
        {"on the right edge", &kSquare, {4, 2}, true},
        {"at the top right corner", &kSquare, {4, 4}, true},
        {"at the bottom left corner", &kSquare, {0, 0}, false},
        {"in the notch of a U", &uShape, {3, 3}, false},
        {"in an arm of a U", &uShape, {1, 3}, true},
        {"at the notch's level in the base", &uShape, {3, 0.5f}, true},
        {"on a slanted edge", &triangle, {2, 2}, true},
        {"just outside a slanted edge", &triangle, {2.01f, 2}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::PointInPolygon(c.p, *c.poly), c.inside) << c.name;
        // The boundary cases must hold for both directions too, so the edge rule may not depend on
        // which end comes first.
        EXPECT_EQ(engine::PointInPolygon(c.p, Reversed(*c.poly)), c.inside) << c.name << " (reversed)";
    }
    // The z of -10 has no effect on the answer.
    EXPECT_TRUE(engine::PointInPolygon(engine::Vector3(2, 2, -10), kSquare));
    EXPECT_FALSE(engine::PointInPolygon(Vector2{0, 0}, Poly{}));
    EXPECT_FALSE(engine::PointInPolygon(Vector2{1, 1}, Poly{{1, 1}}));
    // The point lies on the segment, but the edge there and the edge back count twice together, so
    // it is outside.
    EXPECT_FALSE(engine::PointInPolygon(Vector2{1, 1}, Poly{{0, 0}, {2, 2}}));
}

TEST(GeometryNearest, PointOnSegment) {
    struct Case {
        Vector2 p, a, b, expected;
    };
    // In the slanted case the projection is 4 / 8 = 0.5 along the segment, giving (1, 1). With a
    // equal to b the squared length is zero, so dividing by it has to be avoided and the shared
    // point is the answer.
    const Case cases[] = {
        {{2, 3}, {0, 0}, {4, 0}, {2, 0}},    // projection inside
        {{-3, 1}, {0, 0}, {4, 0}, {0, 0}},   // before a
        {{9, -1}, {0, 0}, {4, 0}, {4, 0}},   // beyond b
        {{5, 5}, {1, 1}, {1, 1}, {1, 1}},    // a equals b
        {{0, 2}, {0, 0}, {2, 2}, {1, 1}},    // slanted
    };
    for (const auto& c : cases) ExpectNear(engine::NearestPointOnSegment(c.p, c.a, c.b), c.expected, Text(c.p));
}

TEST(GeometryNearest, PointOnOutlineAndDistance) {
    struct Case {
        Vector2 p, nearest;
        float distance;
    };
    // Distances are not signed: (1, 2) lies inside and still gives 1. From (5, 5) the nearest spot
    // is the corner, one unit off on each axis, hence the square root of 2.
    const Case cases[] = {
        {{2, -1}, {2, 0}, 1},
        {{5, 5}, {4, 4}, std::sqrt(2.0f)},
        {{1, 2}, {0, 2}, 1},      // inside: the nearest edge
        {{2, 2}, {0, 2}, 2},      // all edges tie: the first edge tried (last point to point 0) wins
        {{4, 1.5f}, {4, 1.5f}, 0},
    };
    for (const auto& c : cases) {
        ExpectNear(engine::NearestPointOnPolygon(c.p, kSquare), c.nearest, Text(c.p));
        EXPECT_NEAR(engine::DistanceToPolygonEdges(c.p, kSquare), c.distance, 1e-5f) << Text(c.p);
    }
    // Without points there is no nearest one, so callers get the largest float on both axes and an
    // infinite distance. A single point is its own outline.
    EXPECT_EQ(engine::NearestPointOnPolygon({1, 1}, Poly{}), (Vector2{kFloatMax, kFloatMax}));
    EXPECT_TRUE(std::isinf(engine::DistanceToPolygonEdges({1, 1}, Poly{})));
    EXPECT_EQ(engine::NearestPointOnPolygon({1, 1}, Poly{{3, 4}}), (Vector2{3, 4}));
}

TEST(GeometryMinMaxX, LeavesTheListInItsOrder) {
    const Poly points = {{3, 0}, {-2, 5}, {7, 1}, {0, 0}};
    // Kept to compare afterwards: finding the extremes by sorting the caller's list would pass the
    // value checks but fail this one.
    Poly copy = points;
    EXPECT_EQ(engine::MinX(copy), -2.0f);
    EXPECT_EQ(engine::MaxX(copy), 7.0f);
    EXPECT_EQ(copy, points);
    EXPECT_EQ(engine::MinX({}), kFloatMax);
    EXPECT_EQ(engine::MaxX({}), -kFloatMax);
}

TEST(GeometrySegmentIntersection, CrossingTouchingParallelAndDegenerate) {
    struct Case {
        const char* name;
        Vector2 a1, a2, b1, b2;
        bool hits;
        Vector2 point;
    };
    // When collinear segments overlap, the point reported is the first shared one going from a1.
    // For 0 to 4 against 2 to 6 that is x = 2, whichever way the second segment runs, and for 1 to
    // 2 inside 0 to 4 it is a1 itself. A gap of 0.001 still counts as a miss.
    const Case cases[] = {
        {"crossing", {0, 0}, {4, 4}, {0, 4}, {4, 0}, true, {2, 2}},
        {"T at an end point", {0, 0}, {4, 0}, {2, 0}, {2, 3}, true, {2, 0}},
        {"shared end point", {0, 0}, {1, 1}, {1, 1}, {2, 0}, true, {1, 1}},
        {"lines cross beyond the segments", {0, 0}, {1, 1}, {3, 0}, {2, 1}, false, {}},
        {"parallel apart", {0, 0}, {4, 0}, {0, 1}, {4, 1}, false, {}},
        {"collinear overlap", {0, 0}, {4, 0}, {2, 0}, {6, 0}, true, {2, 0}},
        {"collinear overlap, other reversed", {0, 0}, {4, 0}, {6, 0}, {2, 0}, true, {2, 0}},
        {"collinear, inside the other", {1, 0}, {2, 0}, {0, 0}, {4, 0}, true, {1, 0}},
        {"collinear apart", {0, 0}, {1, 0}, {2, 0}, {3, 0}, false, {}},
        {"a point on the other", {1, 1}, {1, 1}, {0, 0}, {2, 2}, true, {1, 1}},
        {"a point off the other", {1, 2}, {1, 2}, {0, 0}, {2, 2}, false, {}},
        {"nearly touching", {0, 0}, {4, 0}, {2, 0.001f}, {2, 3}, false, {}},
    };
    for (const auto& c : cases) {
        // A value that no case produces, so a miss can be seen to leave the output argument
        // untouched.
        Vector2 hit{-99, -99};
        EXPECT_EQ(engine::SegmentIntersection(c.a1, c.a2, c.b1, c.b2, hit), c.hits) << c.name;
        if (c.hits) ExpectNear(hit, c.point, c.name);
        else EXPECT_EQ(hit, (Vector2{-99, -99})) << c.name;
    }
}

TEST(GeometryConvexity, SameTurnsWindingOnceWithinTolerance) {
    struct Case {
        const char* name;
        Poly poly;
        bool convex;
    };
    // The star turns the same way at each corner but goes round twice, so checking turn directions
    // alone would accept it. Repeated points make edges without length or direction, which must
    // not count as turns. A dent of 0.000001 is within tolerance and one of 0.01 is not. An
    // outline that never turns encloses nothing and is not convex.
    const Case cases[] = {
        {"square", kSquare, true},
        {"square clockwise", Reversed(kSquare), true},
        {"triangle", {{0, 0}, {4, 0}, {0, 4}}, true},
        {"collinear midpoint", {{0, 0}, {2, 0}, {4, 0}, {4, 4}, {0, 4}}, true},
        {"dent within tolerance", {{0, 0}, {2, 1e-6f}, {4, 0}, {4, 4}, {0, 4}}, true},
        {"dent beyond tolerance", {{0, 0}, {2, 0.01f}, {4, 0}, {4, 4}, {0, 4}}, false},
        {"repeated points", {{0, 0}, {0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}}, true},
        {"arrow", {{0, 0}, {4, 2}, {0, 4}, {1, 2}}, false},
        {"star", {{0, 3}, {2, -3}, {-3, 1}, {3, 1}, {-2, -3}}, false},
        {"bow tie", {{0, 0}, {4, 4}, {4, 0}, {0, 4}}, false},
        {"all collinear", {{0, 0}, {1, 0}, {2, 0}}, false},
        {"folds back", {{0, 0}, {4, 0}, {2, 0}, {2, 4}}, false},
        {"two points", {{0, 0}, {1, 1}}, false},
        {"empty", {}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::IsConvexPolygon(c.poly), c.convex) << c.name;
}

TEST(GeometryClip, SegmentByConvexOutline) {
    const Poly triangle = {{0, 0}, {4, 0}, {0, 4}};
    using K = SegmentClip::Kind;
    struct Case {
        const char* name;
        const Poly* poly;
        Vector2 start, end;
        K kind;
        Vector2 first, second;
    };
    // The clipped points keep the direction of the input: from (-2, 2) to (6, 2) the result runs
    // from x = 0 to x = 4, and the reversed input gives x = 4 first. Contact in a single spot
    // gives Point, as does a segment without length inside the square. The slanted exit lies where
    // x = y meets x + y = 4, at (2, 2).
    const Case cases[] = {
        {"inside", &kSquare, {1, 1}, {3, 2}, K::Segment, {1, 1}, {3, 2}},
        {"from the centre out", &kSquare, {2, 2}, {6, 2}, K::Segment, {2, 2}, {4, 2}},
        {"through", &kSquare, {-2, 2}, {6, 2}, K::Segment, {0, 2}, {4, 2}},
        {"through, reversed", &kSquare, {6, 2}, {-2, 2}, K::Segment, {4, 2}, {0, 2}},
        {"diagonal through", &kSquare, {-1, -1}, {5, 5}, K::Segment, {0, 0}, {4, 4}},
        {"along an edge", &kSquare, {-1, 0}, {5, 0}, K::Segment, {0, 0}, {4, 0}},
        {"misses", &kSquare, {-2, 5}, {6, 5}, K::None, {}, {}},
        {"stops short", &kSquare, {-3, 2}, {-1, 2}, K::None, {}, {}},
        {"touches a corner", &kSquare, {-1, 3}, {1, 5}, K::Point, {0, 4}, {}},
        {"ends on the outline", &kSquare, {-2, 2}, {0, 2}, K::Point, {0, 2}, {}},
        {"no length, inside", &kSquare, {1, 1}, {1, 1}, K::Point, {1, 1}, {}},
        {"no length, outside", &kSquare, {5, 1}, {5, 1}, K::None, {}, {}},
        {"slanted exit", &triangle, {1, 1}, {4, 4}, K::Segment, {1, 1}, {2, 2}},
    };
    for (const auto& c : cases) {
        for (bool reverse : {false, true}) {
            std::string name = std::string(c.name) + (reverse ? " (clockwise)" : "");
            SegmentClip clip = engine::ClipSegmentByConvexPolygon(c.start, c.end, reverse ? Reversed(*c.poly) : *c.poly);
            // Ends the test on a wrong kind, because the kind tells which points mean anything:
            // first for Point and Segment, second for Segment alone.
            ASSERT_EQ(clip.kind, c.kind) << name;
            if (c.kind != K::None) ExpectNear(clip.first, c.first, name);
            if (c.kind == K::Segment) ExpectNear(clip.second, c.second, name);
        }
    }
    // Outlines without area clip everything away, even a segment lying right on them: two points
    // here, three in a line below.
    EXPECT_EQ(engine::ClipSegmentByConvexPolygon({0, 0}, {1, 1}, Poly{{0, 0}, {1, 1}}).kind, K::None);
    EXPECT_EQ(engine::ClipSegmentByConvexPolygon({0, 0}, {1, 1}, Poly{{0, 0}, {1, 1}, {2, 2}}).kind, K::None);
}

}  // namespace
