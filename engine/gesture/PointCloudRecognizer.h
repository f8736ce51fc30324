// Point-cloud gesture recognition: a drawing of one or more strokes is matched
// against named templates regardless of stroke order, direction and count.
// Every cloud is normalised the same way (resampled to 32 points along its
// strokes, scaled so its larger side is 1, centred on its centroid) and
// compared by a greedy nearest-point match, so names and scores equal those of
// the published point-cloud recognizer.
#pragma once

#include <string>
#include <vector>

namespace engine {

struct GesturePoint {
    double x = 0;
    double y = 0;
    int strokeId = 0;
};

// A named gesture as its data gives it (the template files fill these).
struct GestureTemplate {
    std::string name;
    std::vector<GesturePoint> points;
};

struct GestureResult {
    // Empty when nothing matched: no templates, or an unusable candidate.
    std::string name;
    // max((2 - distance) / 2, 0); an exact copy of a template scores 1.
    double score = 0;
};

class PointCloudRecognizer {
public:
    static constexpr int kPoints = 32;

    // A cloud without length within its strokes (fewer than two distinct
    // points, or only single-point strokes) or with non-finite coordinates is
    // refused with a log line; so is a template without a name.
    bool AddTemplate(const GestureTemplate& t);
    int TemplateCount() const { return static_cast<int>(templates_.size()); }
    void Clear() { templates_.clear(); }
    // The nearest template; ties go to the one added first.
    GestureResult Recognize(const std::vector<GesturePoint>& candidate) const;

    // Recognises against templates given as data; unusable ones are skipped with a log line each.
    static GestureResult Classify(const std::vector<GesturePoint>& candidate,
                                  const std::vector<GestureTemplate>& templates);

    // Resample, scale, translate. False (and `out` untouched) for an unusable cloud.
    static bool Normalize(const std::vector<GesturePoint>& points, std::vector<GesturePoint>& out);
    // The least weighted matching sum of two normalised clouds of kPoints points.
    static double GreedyCloudMatch(const std::vector<GesturePoint>& a, const std::vector<GesturePoint>& b);

private:
    struct Cloud {
        std::string name;
        std::vector<GesturePoint> points;
    };
    std::vector<Cloud> templates_;
};

}  // namespace engine
