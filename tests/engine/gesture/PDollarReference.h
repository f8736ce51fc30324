// An independent transcription of the published point-cloud ($P) recognizer's
// pseudocode (Vatavu, Anthony and Wobbrock, 2012), line by line, kept only to
// check the engine's recognizer against. It is deliberately naive: it inserts
// split points into the input as the pseudocode does and normalises every
// template on each call.
#pragma once

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace pdollar_ref {

// Two neighbouring points with different ids belong to different strokes, and the gap between them
// is not part of the path.
struct Point {
    double x, y;
    int id;
};

struct Template {
    std::string name;
    std::vector<Point> points;
};

inline double EuclideanDistance(const Point& a, const Point& b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y));
}

inline double PathLength(const std::vector<Point>& points) {
    double d = 0;
    for (std::size_t i = 1; i < points.size(); ++i)
        if (points[i].id == points[i - 1].id) d = d + EuclideanDistance(points[i - 1], points[i]);
    return d;
}

// Walks the path and emits a point each time the length since the last one reaches I. The points
// must be non-empty and have some length. With n = 3, the stroke (0,0) to (10,0) gives I = 5 and
// yields x = 0, 5 and 10. The vector is taken by value because the walk inserts into it.
inline std::vector<Point> Resample(std::vector<Point> points, int n) {
    double I = PathLength(points) / (n - 1);
    double D = 0;
    std::vector<Point> newPoints{points[0]};
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (points[i].id == points[i - 1].id) {
            double d = EuclideanDistance(points[i - 1], points[i]);
            if (D + d >= I) {
                Point q;
                q.x = points[i - 1].x + ((I - D) / d) * (points[i].x - points[i - 1].x);
                q.y = points[i - 1].y + ((I - D) / d) * (points[i].y - points[i - 1].y);
                q.id = points[i].id;
                newPoints.push_back(q);
                // With q inserted at i, the next pass measures from q to the same original point,
                // so one long segment can yield several samples.
                points.insert(points.begin() + static_cast<long>(i), q);
                D = 0;
            } else {
                D = D + d;
            }
        }
    }
    // Rounding can leave the last step a hair short of I, which loses the end point; it is added
    // back here.
    if (static_cast<int>(newPoints.size()) == n - 1) newPoints.push_back(points.back());
    return newPoints;
}

inline std::vector<Point> Scale(std::vector<Point> points) {
    double xmin = std::numeric_limits<double>::infinity(), xmax = -xmin, ymin = xmin, ymax = -xmin;
    for (const auto& p : points) {
        xmin = std::min(xmin, p.x);
        ymin = std::min(ymin, p.y);
        xmax = std::max(xmax, p.x);
        ymax = std::max(ymax, p.y);
    }
    // One factor, the longer side, serves both axes and so keeps the proportions: a 300 by 100
    // shape becomes 1 by 1/3.
    double scale = std::max(xmax - xmin, ymax - ymin);
    std::vector<Point> out;
    for (const auto& p : points) out.push_back({(p.x - xmin) / scale, (p.y - ymin) / scale, p.id});
    return out;
}

// Moves the centroid to the origin. The sums are divided by n, so n must equal the number of
// points.
inline std::vector<Point> TranslateTo(std::vector<Point> points, int n) {
    Point c{0, 0, 0};
    for (const auto& p : points) {
        c.x = c.x + p.x;
        c.y = c.y + p.y;
    }
    c.x = c.x / n;
    c.y = c.y / n;
    std::vector<Point> out;
    for (const auto& p : points) out.push_back({p.x - c.x, p.y - c.y, p.id});
    return out;
}

// Translation comes last because Scale moves the lower corner to zero, which would undo any
// earlier centring.
inline std::vector<Point> Normalize(const std::vector<Point>& points, int n) {
    return TranslateTo(Scale(Resample(points, n)), n);
}

// Pairs each point, from start round the ring, with its nearest unmatched partner. Both clouds
// need n points: one partner is used up per pass, so one is still free for the last point.
inline double CloudDistance(const std::vector<Point>& points, const std::vector<Point>& tmpl, int n, int start) {
    std::vector<bool> matched(static_cast<std::size_t>(n), false);
    double sum = 0;
    int i = start;
    do {
        double min = std::numeric_limits<double>::infinity();
        int index = -1;
        for (int j = 0; j < n; ++j) {
            if (matched[static_cast<std::size_t>(j)]) continue;
            double d = EuclideanDistance(points[static_cast<std::size_t>(i)], tmpl[static_cast<std::size_t>(j)]);
            if (d < min) {
                min = d;
                index = j;
            }
        }
        matched[static_cast<std::size_t>(index)] = true;
        // Early pairs had the widest choice and count most: with n = 32 the weights run 1, 31/32,
        // down to 1/32.
        double weight = 1 - static_cast<double>((i - start + n) % n) / n;
        sum = sum + weight * min;
        i = (i + 1) % n;
    } while (i != start);
    return sum;
}

inline double GreedyCloudMatch(const std::vector<Point>& points, const std::vector<Point>& tmpl, int n) {
    double e = 0.50;
    // For n = 32 the root is 5.66, so step is 5 and the starts are 0, 5, up to 30.
    int step = static_cast<int>(std::floor(std::pow(n, 1 - e)));
    double min = std::numeric_limits<double>::infinity();
    for (int i = 0; i < n; i += step) {
        double d1 = CloudDistance(points, tmpl, n, i);
        // Greedy pairing is not symmetric, so the roles are swapped and the smaller sum wins.
        double d2 = CloudDistance(tmpl, points, n, i);
        min = std::min(min, std::min(d1, d2));
    }
    return min;
}

struct Result {
    std::string name;
    double score;
};

inline Result Recognize(const std::vector<Point>& candidate, const std::vector<Template>& templates) {
    const int n = 32;
    std::vector<Point> c = Normalize(candidate, n);
    double score = std::numeric_limits<double>::infinity();
    std::string result;
    for (const auto& t : templates) {
        double d = GreedyCloudMatch(c, Normalize(t.points, n), n);
        if (score > d) {
            score = d;
            result = t.name;
        }
    }
    // Distance 0 scores 1, 0.5 scores 0.75, and 2 or more scores 0. With no templates the distance
    // stays infinite, giving an empty name and 0.
    return {result, std::max((2.0 - score) / 2.0, 0.0)};
}

}  // namespace pdollar_ref
