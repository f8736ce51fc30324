// Polygon geometry on outlines: a list of points read as a closed polygon,
// the last point joined to the first.
#pragma once

#include <vector>

#include "engine/core/Core.h"

class MyHelper : public engine::Component {
public:
    // Even-odd test on (x, y); a point on a horizontal edge does not count
    // that edge, a point at a vertex counts the edge whose upper end it is.
    static bool IsInPolygon(engine::Vector3 checkPoint, const std::vector<engine::Vector2>& polygonPoints);

    // Where the vertical line through the point meets the outline. `hitPoint`
    // gets the highest crossing at or below the point, a horizontal edge
    // counting wherever it lies (-FLT_MAX in every coordinate when there is
    // none); `isUp` is true when no crossing lies at or above the point. Returns whether the point is inside (an odd count of
    // crossings at or above it).
    static bool IsInPolygon(engine::Vector3 checkPoint, const std::vector<engine::Vector3>& polygonPoints,
                            bool& isUp, engine::Vector3& hitPoint);

    // The point of segment ab nearest to p; a when a equals b.
    static engine::Vector2 pointToLineDist_Point(engine::Vector2 p, engine::Vector2 a, engine::Vector2 b);
    static engine::Vector3 pointToLineDist_Point(engine::Vector3 p, engine::Vector3 a, engine::Vector3 b);
    // The distance from p to segment ab.
    static float pointToLineDist(engine::Vector2 p, engine::Vector2 a, engine::Vector2 b);

    // The point of the closed outline nearest to `point`; (FLT_MAX, FLT_MAX) for an empty outline.
    static engine::Vector2 pintoToPolygonMinDist(engine::Vector2 point, const std::vector<engine::Vector2>& points);

    // The smallest and largest x at which the outline crosses height
    // `hitPos.y` (ends included; horizontal pairs give none). The outputs stay
    // at FLT_MAX and -FLT_MAX when nothing crosses. Closes `points` by
    // appending its first point, as callers expect.
    static void FindMinMaxX(engine::Vector3 hitPos, std::vector<engine::Vector2>& points, float& minX, float& maxX);
};
