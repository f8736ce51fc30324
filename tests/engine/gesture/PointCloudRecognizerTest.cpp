/*
 * Compares the engine's point-cloud recognizer with an independent reference, then checks its
 * normalisation and its refusal of degenerate clouds. Small builders produce strokes, circles and
 * distorted copies, and Templates() supplies the gesture set the tests share. In the main test the
 * same points go to both recognizers, converted by Ref() for the reference, and names and scores
 * must agree. Inputs are deterministic, the shaky ones included, so a failure repeats on the next
 * run.
 */
#include "engine/gesture/PointCloudRecognizer.h"

#include <cmath>
#include <cstdint>
#include <functional>

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "tests/support/LogLines.h"
#include "tests/engine/gesture/PDollarReference.h"

namespace {

using engine::GesturePoint;
using engine::GestureTemplate;
using engine::LogLevel;
using engine::LogSink;
using engine::PointCloudRecognizer;
using Points = std::vector<GesturePoint>;

// A polyline through `corners`, `per` points a segment, as one stroke.
void AddStroke(Points& out, int id, std::initializer_list<std::pair<double, double>> corners, int per = 6) {
    std::vector<std::pair<double, double>> c(corners);
    // Each segment stops short of its end corner, because the next segment starts there; only the
    // last corner is added separately. Two corners with per = 6 give 7 points, three corners give
    // 13.
    for (std::size_t i = 0; i + 1 < c.size(); ++i)
        for (int k = 0; k < per; ++k) {
            double t = static_cast<double>(k) / per;
            out.push_back({c[i].first + t * (c[i + 1].first - c[i].first), c[i].second + t * (c[i + 1].second - c[i].second), id});
        }
    out.push_back({c.back().first, c.back().second, id});
}

// Emits count + 1 points, so a full turn ends where it began and closes the outline. With turn =
// 0.75 and count = 18 the points lie 15 degrees apart and stop at 270.
Points Circle(int id, double cx, double cy, double r, int count, double turn = 1) {
    Points out;
    for (int i = 0; i <= count; ++i) {
        double a = 2 * M_PI * turn * i / count;
        out.push_back({cx + r * std::cos(a), cy + r * std::sin(a), id});
    }
    return out;
}

// The order matters to the degenerate-cloud test, which takes entries 0 and 1 by position as a
// usable template and a usable point list.
std::vector<GestureTemplate> Templates() {
    std::vector<GestureTemplate> t;
    auto add = [&](const char* name, std::function<void(Points&)> build) {
        Points p;
        build(p);
        t.push_back({name, p});
    };
    add("T", [](Points& p) {
        AddStroke(p, 1, {{30, 7}, {103, 7}});
        AddStroke(p, 2, {{66, 7}, {66, 87}});
    });
    add("N", [](Points& p) { AddStroke(p, 1, {{177, 92}, {177, 2}, {237, 92}, {237, 2}}); });
    add("X", [](Points& p) {
        AddStroke(p, 1, {{30, 146}, {106, 222}});
        AddStroke(p, 2, {{30, 225}, {106, 146}});
    });
    add("H", [](Points& p) {
        AddStroke(p, 1, {{188, 137}, {188, 225}});
        AddStroke(p, 2, {{188, 180}, {241, 180}});
        AddStroke(p, 3, {{241, 137}, {241, 225}});
    });
    add("I", [](Points& p) {
        AddStroke(p, 1, {{371, 149}, {371, 221}});
        AddStroke(p, 2, {{341, 149}, {401, 149}});
        AddStroke(p, 3, {{341, 221}, {401, 221}});
    });
    add("P", [](Points& p) {
        AddStroke(p, 1, {{507, 8}, {507, 87}});
        AddStroke(p, 2, {{507, 8}, {560, 8}, {575, 25}, {560, 45}, {507, 45}});
    });
    add("line", [](Points& p) { AddStroke(p, 1, {{12, 347}, {119, 347}}); });
    add("triangle", [](Points& p) { AddStroke(p, 1, {{137, 139}, {85, 220}, {190, 220}, {137, 139}}); });
    add("arrowhead", [](Points& p) {
        AddStroke(p, 1, {{506, 349}, {574, 349}});
        AddStroke(p, 2, {{525, 306}, {584, 349}, {525, 388}});
    });
    add("asterisk", [](Points& p) {
        AddStroke(p, 1, {{325, 499}, {417, 557}});
        AddStroke(p, 2, {{417, 499}, {325, 557}});
        AddStroke(p, 3, {{371, 486}, {371, 571}});
    });
    add("circle", [](Points& p) { p = Circle(1, 0, 0, 50, 24); });
    add("five-point star", [](Points& p) {
        AddStroke(p, 1, {{177, 554}, {223, 476}, {268, 554}, {183, 502}, {263, 502}, {177, 554}});
    });
    return t;
}

// Scales about the origin and then shifts, leaving stroke ids alone. Normalisation cancels both
// steps, so a transformed copy should still match its template.
Points Transform(const Points& p, double scale, double dx, double dy) {
    Points out = p;
    for (auto& q : out) {
        q.x = q.x * scale + dx;
        q.y = q.y * scale + dy;
    }
    return out;
}

// Shifts each coordinate by a repeatable pseudo-random amount. The unsigned seed wraps by
// definition, its upper 24 bits divided by 2^24 lie in [0, 1), and subtracting 0.5 centres the
// offset. An amount of 3 therefore moves a coordinate by at most 1.5 either way.
Points Jitter(const Points& p, double amount, std::uint32_t seed) {
    Points out = p;
    for (auto& q : out) {
        seed = seed * 1664525u + 1013904223u;
        q.x += amount * ((seed >> 8) / 16777216.0 - 0.5);
        seed = seed * 1664525u + 1013904223u;
        q.y += amount * ((seed >> 8) / 16777216.0 - 0.5);
    }
    return out;
}

// Strokes in reverse order, each drawn backwards.
Points Reversed(const Points& p) { return Points(p.rbegin(), p.rend()); }

std::vector<pdollar_ref::Point> Ref(const Points& p) {
    std::vector<pdollar_ref::Point> out;
    for (const auto& q : p) out.push_back({q.x, q.y, q.strokeId});
    return out;
}

// Returns a reference into t, so the list must outlive it. An unknown name throws, which fails the
// test rather than quietly comparing an empty cloud.
const Points& Of(const std::vector<GestureTemplate>& t, const std::string& name) {
    for (const auto& g : t)
        if (g.name == name) return g.points;
    throw std::runtime_error("no template " + name);
}

// Each template yields an exact, a scaled, a reversed and a shaky candidate, and six hand-made
// shapes follow. The reference decides the expected name and score; a case adds its own expected
// name only where the shape leaves no doubt.
TEST(PointCloudRecognizer, MatchesThePublishedReferenceOnAGestureTable) {
    const auto templates = Templates();
    std::vector<pdollar_ref::Template> refTemplates;
    for (const auto& t : templates) refTemplates.push_back({t.name, Ref(t.points)});
    PointCloudRecognizer recognizer;
    for (const auto& t : templates) ASSERT_TRUE(recognizer.AddTemplate(t)) << t.name;

    struct Case {
        std::string label;
        Points candidate;
        std::string expect;  // the name both must give; empty to take the reference's
    };
    std::vector<Case> cases;
    for (const auto& t : templates) {
        cases.push_back({t.name + " copy", t.points, t.name});
        cases.push_back({t.name + " scaled and shifted", Transform(t.points, 2.75, -340, 125), t.name});
        // Reversal changes the stroke order and the drawing direction, neither of which a point
        // cloud should depend on.
        cases.push_back({t.name + " reversed", Reversed(t.points), t.name});
        // The noise is strong next to the halved shape, so no name is fixed in advance and the
        // reference's answer is taken.
        cases.push_back({t.name + " shaky", Jitter(Transform(t.points, 0.5, 10, 10), 3, 7), ""});
    }
    {
        Points openT;  // the bar drawn low and short: a near miss of "T"
        AddStroke(openT, 1, {{40, 40}, {90, 40}});
        AddStroke(openT, 2, {{66, 7}, {66, 87}});
        cases.push_back({"T with a low bar", openT, ""});
        Points halfH;  // an H missing its right leg
        AddStroke(halfH, 1, {{188, 137}, {188, 225}});
        AddStroke(halfH, 2, {{188, 180}, {241, 180}});
        cases.push_back({"H without a leg", halfH, ""});
        cases.push_back({"three-quarter circle", Circle(1, 5, 5, 40, 18, 0.75), ""});
        Points split = Of(templates, "N");  // one stroke drawn as three
        // N has 19 points, so i * 3 / 19 gives id 1 to the first 7, id 2 to the next 6 and id 3 to
        // the last 6. The two joints between ids then drop out of the path length, which shifts
        // the resampled points.
        for (std::size_t i = 0; i < split.size(); ++i) split[i].strokeId = 1 + static_cast<int>(i * 3 / split.size());
        cases.push_back({"N in three strokes", split, ""});
        Points dense;
        AddStroke(dense, 1, {{137, 139}, {85, 220}, {190, 220}, {137, 139}}, 40);
        cases.push_back({"triangle densely sampled", dense, "triangle"});
        cases.push_back({"squashed circle", Transform(Circle(1, 0, 0, 50, 30), 1, 0, 0), "circle"});
        // The transform above is a plain copy, and this loop does the squashing on the case just
        // added, so the two must stay adjacent. Uniform scaling cannot restore the round shape, so
        // the height stays 0.6 of the width.
        for (auto& p : cases.back().candidate) p.y *= 0.6;
    }

    int exactCopies = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto want = pdollar_ref::Recognize(Ref(c.candidate), refTemplates);
        auto got = recognizer.Recognize(c.candidate);
        EXPECT_EQ(got.name, want.name);
        // The tolerance leaves room for rounding differences between two separate implementations.
        EXPECT_NEAR(got.score, want.score, 1e-6);
        if (!c.expect.empty()) {
            EXPECT_EQ(got.name, c.expect);
        }
        // The static call takes the raw template list and must name the same gesture as the
        // recognizer that was filled through AddTemplate.
        EXPECT_EQ(PointCloudRecognizer::Classify(c.candidate, templates).name, got.name);
        if (c.label.ends_with(" copy")) {
            EXPECT_DOUBLE_EQ(got.score, 1.0);
            ++exactCopies;
        }
    }
    // Guards the label test above: if the " copy" suffix were changed, the exact-score check would
    // otherwise stop running unnoticed.
    EXPECT_EQ(exactCopies, static_cast<int>(templates.size()));
}

TEST(PointCloudRecognizer, NormalisesToThirtyTwoCentredPointsOfUnitSize) {
    Points p;
    AddStroke(p, 1, {{0, 0}, {300, 0}, {300, 100}}, 3);
    Points n;
    ASSERT_TRUE(PointCloudRecognizer::Normalize(p, n));
    ASSERT_EQ(n.size(), 32u);
    double cx = 0, cy = 0, minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (const auto& q : n) {
        cx += q.x;
        cy += q.y;
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    EXPECT_NEAR(cx / 32, 0, 1e-12);
    EXPECT_NEAR(cy / 32, 0, 1e-12);
    // The longer side, 300, divides both axes, so the width becomes 1 and the height 100 / 300. No
    // sample falls on the corner itself, yet both extremes are reached, because the second leg
    // runs entirely at x = 300.
    EXPECT_NEAR(maxX - minX, 1, 1e-12);
    EXPECT_NEAR(maxY - minY, 1.0 / 3, 1e-12);
    // Equal spacing along the stroke, 400 units in 31 steps; only the step across the corner is a chord.
    int even = 0;
    // Multiplying by 300 undoes the scaling, so each gap compares directly with 400 / 31, about
    // 12.9 units. Of the 31 gaps one cuts the corner, which leaves 30.
    for (std::size_t i = 1; i < n.size(); ++i)
        if (std::abs(std::hypot(n[i].x - n[i - 1].x, n[i].y - n[i - 1].y) * 300 - 400.0 / 31) < 1e-6) ++even;
    EXPECT_EQ(even, 30);
}

TEST(PointCloudRecognizer, CloudsWithoutLengthGiveNoNameAndScoreZero) {
    PointCloudRecognizer recognizer;
    // One good template is loaded so that an empty name below comes from the cloud and not from an
    // empty recognizer.
    ASSERT_TRUE(recognizer.AddTemplate(Templates()[0]));
    struct Case {
        const char* label;
        Points cloud;
    } cases[] = {
        {"no points", {}},
        {"one point", {{5, 5, 1}}},
        {"ten equal points", Points(10, GesturePoint{3, 4, 1})},
        {"single-point strokes", {{0, 0, 1}, {10, 10, 2}, {20, 0, 3}}},
        {"a NaN", {{0, 0, 1}, {std::nan(""), 1, 1}, {2, 2, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto r = recognizer.Recognize(c.cloud);
        EXPECT_EQ(r.name, "");
        EXPECT_EQ(r.score, 0.0);
        // The same message is expected in each round, so without clearing, a line from an earlier
        // round would satisfy the check.
        LogSink::Get().Clear();
        EXPECT_FALSE(recognizer.AddTemplate({"bad", c.cloud}));
        EXPECT_TRUE(HasLogLine(LogLevel::Error, "gesture template \"bad\" has no length"));
    }
    // Only the first template counts: the refused clouds must leave nothing behind.
    EXPECT_EQ(recognizer.TemplateCount(), 1);
    // The points are valid here, so the empty name alone causes the refusal.
    EXPECT_FALSE(recognizer.AddTemplate({"", Templates()[1].points}));
    EXPECT_EQ(PointCloudRecognizer().Recognize(Templates()[0].points).name, "") << "no templates, no name";
}

}  // namespace
