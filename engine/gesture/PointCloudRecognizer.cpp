/*
 * Brings drawings to one common form and finds the stored template that lies closest. AddTemplate
 * normalises a template once and keeps the result; Recognize normalises the candidate and runs
 * GreedyCloudMatch against each stored cloud, keeping the smallest distance. Normalisation checks
 * the input before anything divides by its length, then resamples, scales and centres in that
 * order, so the centroid is that of the evenly spaced, scaled points.
 */
#include "engine/gesture/PointCloudRecognizer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/log/Log.h"

namespace engine {

namespace {

constexpr int kN = PointCloudRecognizer::kPoints;
constexpr double kInf = std::numeric_limits<double>::infinity();

double Distance(const GesturePoint& a, const GesturePoint& b) {
    double dx = b.x - a.x, dy = b.y - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

// The jump from one stroke to the next adds nothing. A stroke from (0,0) to (3,4) gives 5,
// wherever the following stroke begins.
double StrokeLength(const std::vector<GesturePoint>& pts) {
    double d = 0;
    for (std::size_t i = 1; i < pts.size(); ++i)
        if (pts[i].strokeId == pts[i - 1].strokeId) d += Distance(pts[i - 1], pts[i]);
    return d;
}

// Finite coordinates can still overflow to an infinite length, so the sum is checked too. A
// positive length gives Resample a distance to divide into steps.
bool Usable(const std::vector<GesturePoint>& pts) {
    for (const auto& p : pts)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    double len = StrokeLength(pts);
    return std::isfinite(len) && len > 0;
}

// Walks each stroke dropping a point every `interval` along it. A split point
// becomes the start of the rest of its segment, exactly as if it had been
// inserted into the input.
std::vector<GesturePoint> Resample(const std::vector<GesturePoint>& pts) {
    // 32 points leave 31 gaps: strokes 62 units long in total get a point every 2 units.
    const double interval = StrokeLength(pts) / (kN - 1);
    double walked = 0;
    std::vector<GesturePoint> out;
    out.reserve(kN + 1);
    out.push_back(pts[0]);
    GesturePoint prev = pts[0];
    std::size_t i = 1;
    while (i < pts.size()) {
        const GesturePoint& cur = pts[i];
        // The jump is not walked, but `walked` is kept, so distance left over at the end of one
        // stroke counts towards the first point on the next.
        if (cur.strokeId != prev.strokeId) {
            prev = cur;
            ++i;
            continue;
        }
        double d = Distance(prev, cur);
        // `i` stays put after a cut, so a long segment is cut repeatedly. With interval 2, 0.5
        // already walked and a segment of 5, the first cut is at t = 1.5 / 5 = 0.3; the remaining
        // 3.5 gives one more cut and leaves 1.5 walked. `d` is above zero here because `walked`
        // alone stays below the interval.
        if (walked + d >= interval) {
            double t = (interval - walked) / d;
            GesturePoint q{prev.x + t * (cur.x - prev.x), prev.y + t * (cur.y - prev.y), cur.strokeId};
            out.push_back(q);
            prev = q;
            walked = 0;
        } else {
            walked += d;
            prev = cur;
            ++i;
        }
    }
    // Rounding may fall one short at the very end.
    if (static_cast<int>(out.size()) == kN - 1) out.push_back(pts.back());
    // Never happens with finite input, but the match below indexes kN points.
    while (static_cast<int>(out.size()) < kN) out.push_back(pts.back());
    // Drops any surplus point, as GreedyCloudMatch accepts exactly kN.
    out.resize(kN);
    return out;
}

// Both axes share one divisor, which keeps the proportions: a box 200 wide and 50 high becomes 1
// by 0.25.
void Scale(std::vector<GesturePoint>& pts) {
    double minX = kInf, minY = kInf, maxX = -kInf, maxY = -kInf;
    for (const auto& p : pts) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    double size = std::max(maxX - minX, maxY - minY);
    for (auto& p : pts) {
        p.x = (p.x - minX) / size;
        p.y = (p.y - minY) / size;
    }
}

void TranslateToOrigin(std::vector<GesturePoint>& pts) {
    double cx = 0, cy = 0;
    for (const auto& p : pts) {
        cx += p.x;
        cy += p.y;
    }
    cx /= static_cast<double>(pts.size());
    cy /= static_cast<double>(pts.size());
    for (auto& p : pts) {
        p.x -= cx;
        p.y -= cy;
    }
}

// Goes round `from` beginning at `start`, giving each point the nearest point of `to` that is
// still free. The weight falls from 1 for the first pair through 0.5 at k = 16 to 1/32 for the
// last. The result depends on the start and on which cloud leads, which is why the caller tries
// several combinations.
double CloudDistance(const std::vector<GesturePoint>& from, const std::vector<GesturePoint>& to, int start) {
    bool matched[kN] = {};
    double sum = 0;
    for (int k = 0; k < kN; ++k) {
        const GesturePoint& p = from[static_cast<std::size_t>((start + k) % kN)];
        double best = kInf;
        int index = -1;
        for (int j = 0; j < kN; ++j) {
            if (matched[j]) continue;
            double d = Distance(p, to[static_cast<std::size_t>(j)]);
            if (d < best) {
                best = d;
                index = j;
            }
        }
        matched[index] = true;
        // Points matched early count more: they had more choice.
        double weight = 1.0 - static_cast<double>(k) / kN;
        sum += weight * best;
    }
    return sum;
}

// Distance 0 scores 1, 0.5 scores 0.75, and 2 or more scores 0.
double Score(double distance) { return std::max((2.0 - distance) / 2.0, 0.0); }

}  // namespace

bool PointCloudRecognizer::Normalize(const std::vector<GesturePoint>& points, std::vector<GesturePoint>& out) {
    if (!Usable(points)) return false;
    std::vector<GesturePoint> pts = Resample(points);
    Scale(pts);
    TranslateToOrigin(pts);
    out = std::move(pts);
    return true;
}

double PointCloudRecognizer::GreedyCloudMatch(const std::vector<GesturePoint>& a, const std::vector<GesturePoint>& b) {
    if (a.size() != static_cast<std::size_t>(kN) || b.size() != static_cast<std::size_t>(kN)) return kInf;
    // The square root of 32 rounds down to 5, so the starts are 0, 5, ... 30: seven starts, each
    // matched in both directions.
    const int step = static_cast<int>(std::floor(std::pow(static_cast<double>(kN), 1.0 - 0.5)));
    double best = kInf;
    for (int start = 0; start < kN; start += step)
        best = std::min({best, CloudDistance(a, b, start), CloudDistance(b, a, start)});
    return best;
}

bool PointCloudRecognizer::AddTemplate(const GestureTemplate& t) {
    if (t.name.empty()) {
        LogError("PointCloudRecognizer: a gesture template has no name; refused");
        return false;
    }
    Cloud c{t.name, {}};
    if (!Normalize(t.points, c.points)) {
        LogError("PointCloudRecognizer: gesture template \"" + t.name +
                 "\" has no length or extent to match against; refused");
        return false;
    }
    // Names need not be unique, so several samples of one gesture can be added under the same
    // name.
    templates_.push_back(std::move(c));
    return true;
}

GestureResult PointCloudRecognizer::Recognize(const std::vector<GesturePoint>& candidate) const {
    std::vector<GesturePoint> cloud;
    if (templates_.empty() || !Normalize(candidate, cloud)) return {};
    double best = kInf;
    const Cloud* found = nullptr;
    for (const auto& t : templates_) {
        double d = GreedyCloudMatch(cloud, t.points);
        if (d < best) {
            best = d;
            found = &t;
        }
    }
    if (!found) return {};
    // The nearest name is returned however far away it is: a distance of 3 still gives a name,
    // with score 0. Callers that need a minimum quality must check the score.
    return {found->name, Score(best)};
}

GestureResult PointCloudRecognizer::Classify(const std::vector<GesturePoint>& candidate,
                                             const std::vector<GestureTemplate>& templates) {
    // The templates are normalised again on each call; a caller with many drawings saves that work
    // by keeping its own recognizer.
    PointCloudRecognizer r;
    for (const auto& t : templates) r.AddTemplate(t);
    return r.Recognize(candidate);
}

}  // namespace engine
