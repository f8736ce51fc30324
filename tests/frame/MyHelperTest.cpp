/*
 * Checks the plane geometry helpers on two small outlines, a 4 by 4 square and a triangular hill,
 * whose answers can be worked out by hand. Outlines are lists of corners, and the edge from the
 * last corner back to the first is implied. The cases dwell on points that lie on edges and
 * corners, on ties, and on input with no answer, where the helpers report the largest float or its
 * negative instead of failing.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "frame/MyHelper.h"

using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kMax = std::numeric_limits<float>::max();
const std::vector<Vector2> kSquare{{0, 0}, {4, 0}, {4, 4}, {0, 4}};

// The expected values fit a ray to the right that counts an edge when the point's y is above the
// edge's lower end and no higher than its upper end, and the edge meets the ray at or beyond the
// point's x. For (2, 2) only the side x = 4 counts, which is odd, so inside. For (0, 2) both sides
// count, so outside. At y = 0 neither side counts.
TEST(MyHelperTest, PointInOutlineFollowsTheCrossingRule) {
    struct Case {
        const char* name;
        Vector3 point;
        bool inside;
    };
    const Case cases[] = {
        {"inside, z ignored", {2, 2, 7}, true},
        {"right of it", {5, 2}, false},
        {"left of it", {-1, 2}, false},
        {"above it", {2, 5}, false},
        {"on the bottom edge: not counted", {2, 0}, false},
        {"on the top edge: the sides' upper ends count", {2, 4}, true},
        {"on the right edge", {4, 2}, true},
        {"on the left edge", {0, 2}, false},
        {"at the top-right corner", {4, 4}, true},
        {"at the bottom-left corner", {0, 0}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(MyHelper::IsInPolygon(c.point, kSquare), c.inside) << c.name;
    EXPECT_FALSE(MyHelper::IsInPolygon(Vector3{0, 0}, std::vector<Vector2>{})) << "empty outline";
}

TEST(MyHelperTest, VerticalLineThroughAHillFindsTheSurface) {
    // A hill over a flat base: (0,0) up to (2,2) down to (4,0), closed along y = 0.
    const std::vector<Vector3> hill{{0, 0, 0}, {2, 2, 0}, {4, 0, 0}};
    struct Case {
        const char* name;
        Vector3 point;
        bool isUp;
        // The hit keeps the point's x and z and takes y from the outline. Above the slope at x = 1
        // the rising edge has y = 1, so (1, 5, 3) gives (1, 1, 3). When no edge spans the point's
        // x, all three parts are -kMax.
        Vector3 hit;
        bool inside;
    };
    const Case cases[] = {
        {"above the slope", {1, 5, 3}, true, {1, 1, 3}, false},
        {"above the summit", {2, 3, 0}, true, {2, 2, 0}, false},
        {"on the far slope", {3, 1.5f, 0}, true, {3, 1, 0}, false},
        {"inside the hill", {1, 0.5f, 0}, false, {1, 0, 0}, true},
        {"under the base: the flat edge still counts", {1, -1, 0}, false, {1, 0, 0}, false},
        {"beside the outline", {5, 1, 0}, true, {-kMax, -kMax, -kMax}, false},
    };
    for (const auto& c : cases) {
        // Starts as the opposite of the expected value, so the check passes only if the call
        // really writes it.
        bool isUp = !c.isUp;
        Vector3 hit;
        bool inside = MyHelper::IsInPolygon(c.point, hill, isUp, hit);
        EXPECT_EQ(isUp, c.isUp) << c.name;
        EXPECT_EQ(inside, c.inside) << c.name;
        EXPECT_FLOAT_EQ(hit.x, c.hit.x) << c.name;
        EXPECT_FLOAT_EQ(hit.y, c.hit.y) << c.name;
        EXPECT_FLOAT_EQ(hit.z, c.hit.z) << c.name;
    }
}

TEST(MyHelperTest, NearestPoints) {
    struct Case {
        const char* name;
        // a and b are the segment's ends; the outline cases leave them empty because their edges
        // come from kSquare.
        Vector2 p, a, b, expected;
    };
    const Case segment[] = {
        {"a equals b", {5, 5}, {1, 1}, {1, 1}, {1, 1}},
        {"before a", {-3, 1}, {0, 0}, {4, 0}, {0, 0}},
        {"past b", {9, -1}, {0, 0}, {4, 0}, {4, 0}},
        {"between", {1, 3}, {0, 0}, {4, 0}, {1, 0}},
    };
    for (const auto& c : segment) EXPECT_EQ(MyHelper::pointToLineDist_Point(c.p, c.a, c.b), c.expected) << c.name;
    EXPECT_EQ(MyHelper::pointToLineDist_Point(Vector3{1, 3, 2}, Vector3{0, 0, 0}, Vector3{4, 0, 0}),
              (Vector3{1, 0, 0}));
    EXPECT_FLOAT_EQ(MyHelper::pointToLineDist({1, 3}, {0, 0}, {4, 0}), 3);

    const Case outline[] = {
        {"above the top edge", {2, 5}, {}, {}, {2, 4}},
        {"off a corner", {6, 7}, {}, {}, {4, 4}},
        {"centre: the first edge tried (last to first point) wins the tie", {2, 2}, {}, {}, {0, 2}},
    };
    // From the centre all four edges are 2 away, and the first one tried runs from (0, 4) to (0,
    // 0), which gives (0, 2). A later edge at the same distance must therefore not replace it.
    for (const auto& c : outline) EXPECT_EQ(MyHelper::pintoToPolygonMinDist(c.p, kSquare), c.expected) << c.name;
    EXPECT_EQ(MyHelper::pintoToPolygonMinDist({1, 1}, {}), (Vector2{kMax, kMax}));
}

TEST(MyHelperTest, MinMaxXAtAHeight) {
    struct Case {
        const char* name;
        std::vector<Vector2> outline;
        float y, minX, maxX;
    };
    const Case cases[] = {
        {"square middle", kSquare, 2, 0, 4},
        {"square top: horizontal edge skipped, side ends included", kSquare, 4, 0, 4},
        {"hill slopes", {{0, 0}, {2, 2}, {4, 0}}, 1, 1, 3},
        {"above everything", kSquare, 5, kMax, -kMax},
    };
    // Copied by value because the call appends to the outline, and the table is const.
    for (auto c : cases) {
        std::size_t before = c.outline.size();
        float mn = 0, mx = 0;
        // At y = 1 the hill's slopes are crossed at x = 1 and x = 3. With no crossing the results
        // stay at kMax and -kMax, so a minimum above the maximum means nothing was found.
        MyHelper::FindMinMaxX({0, c.y, 0}, c.outline, mn, mx);
        EXPECT_FLOAT_EQ(mn, c.minX) << c.name;
        EXPECT_FLOAT_EQ(mx, c.maxX) << c.name;
        ASSERT_EQ(c.outline.size(), before + 1) << c.name << ": the outline is closed in place";
        EXPECT_EQ(c.outline.back(), c.outline.front()) << c.name;
    }
    std::vector<Vector2> empty;
    float mn = 0, mx = 0;
    // An empty outline has no first corner to repeat at its end, so it must stay empty.
    MyHelper::FindMinMaxX({0, 0, 0}, empty, mn, mx);
    EXPECT_EQ(mn, kMax);
    EXPECT_TRUE(empty.empty());
}

}  // namespace
