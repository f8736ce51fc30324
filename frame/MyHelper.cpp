/*
 * Answers inside, nearest-point and width questions about outlines and segments. The Vector2
 * polygon test and nearest-point methods forward to the engine's geometry functions, while the
 * Vector3 versions and FindMinMaxX do their own arithmetic here.
 */
#include "frame/MyHelper.h"

#include <algorithm>
#include <limits>

#include "engine/geometry/Geometry.h"

using engine::Vector2;
using engine::Vector3;

namespace {
constexpr float kMax = std::numeric_limits<float>::max();
}

bool MyHelper::IsInPolygon(Vector3 checkPoint, const std::vector<Vector2>& polygonPoints) {
    return engine::PointInPolygon(checkPoint, polygonPoints);
}

bool MyHelper::IsInPolygon(Vector3 checkPoint, const std::vector<Vector3>& polygonPoints, bool& isUp,
                           Vector3& hitPoint) {
    isUp = false;
    hitPoint = {-kMax, -kMax, -kMax};
    const std::size_t n = polygonPoints.size();
    int above = 0;
    // Runs to n inclusive so that i % n joins the last point to the first. An empty outline skips
    // the loop and ends as outside with isUp true.
    for (std::size_t i = 1; i <= n; ++i) {
        Vector3 prev = polygonPoints[i - 1];
        Vector3 cur = polygonPoints[i % n];
        // A vertical edge has no single y at this x and would divide by zero below.
        if (prev.x == cur.x) continue;
        float lowX = std::min(prev.x, cur.x);
        float highX = std::max(prev.x, cur.x);
        // The range is half-open so a shared vertex counts once: with edges over x 0 to 2 and 2 to
        // 4, x = 2 meets only the first.
        if (!(checkPoint.x > lowX && checkPoint.x <= highX)) continue;
        double e = prev.y + (double(checkPoint.x) - prev.x) * (double(cur.y) - prev.y) / (double(cur.x) - prev.x);
        bool horizontal = prev.y == cur.y;
        if ((horizontal || checkPoint.y >= e) && e > hitPoint.y) hitPoint = {checkPoint.x, float(e), checkPoint.z};
        if (checkPoint.y <= e) ++above;
    }
    if (above == 0) isUp = true;
    // In a square from (0, 0) to (4, 4), the point (2, 1) has only the top edge above it, so the
    // count is 1 and it is inside; (2, 5) counts 0.
    return above % 2 == 1;
}

Vector2 MyHelper::pointToLineDist_Point(Vector2 p, Vector2 a, Vector2 b) {
    return engine::NearestPointOnSegment(p, a, b);
}

Vector3 MyHelper::pointToLineDist_Point(Vector3 p, Vector3 a, Vector3 b) {
    Vector3 ab = b - a;
    double len2 = double(ab.x) * ab.x + double(ab.y) * ab.y + double(ab.z) * ab.z;
    if (len2 == 0) return a;
    Vector3 ap = p - a;
    // t is the projection's place along ab, 0 at a and 1 at b. For a (0, 0, 0), b (4, 0, 0) and p
    // (1, 3, 0) it is 4 / 16 = 0.25, giving (1, 0, 0).
    double t = (double(ap.x) * ab.x + double(ap.y) * ab.y + double(ap.z) * ab.z) / len2;
    if (t >= 1) return b;
    if (t <= 0) return a;
    return a + ab * float(t);
}

float MyHelper::pointToLineDist(Vector2 p, Vector2 a, Vector2 b) {
    return Vector2::Distance(p, pointToLineDist_Point(p, a, b));
}

Vector2 MyHelper::pintoToPolygonMinDist(Vector2 point, const std::vector<Vector2>& points) {
    return engine::NearestPointOnPolygon(point, points);
}

void MyHelper::FindMinMaxX(Vector3 hitPos, std::vector<Vector2>& points, float& minX, float& maxX) {
    minX = kMax;
    maxX = -kMax;
    if (points.empty()) {
        engine::LogWarning("MyHelper.FindMinMaxX: the outline has no points");
        return;
    }
    points.push_back(points.front());
    for (std::size_t i = 1; i < points.size(); ++i) {
        Vector2 a = points[i - 1];
        Vector2 b = points[i];
        if (a.y == b.y) continue;
        if (hitPos.y < std::min(a.y, b.y) || hitPos.y > std::max(a.y, b.y)) continue;
        // The edge from (0, 0) to (4, 2) at height 1 gives x = 2. Horizontal edges were skipped
        // above, so the divisor is not zero.
        float x = a.x + (hitPos.y - a.y) * (b.x - a.x) / (b.y - a.y);
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
    }
}
