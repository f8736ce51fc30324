/*
 * Exercises the easing functions on their own: end values and clamping, sampled curve points,
 * overshoot, the configurable default, and conversion from stored integers and names. No Engine is
 * created, so the state these tests share is the process-wide default ease and the log sink. A
 * test that changes the default has to put OutQuad back, since others compare against it, and one
 * that reads the log has to clear it first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/log/Log.h"
#include "engine/math/Math.h"
#include "engine/tween/Ease.h"

using namespace engine;

namespace {

bool LoggedWarning(std::string_view fragment) {
    for (const auto& l : LogSink::Get().Lines())
        if (l.level == LogLevel::Warning && l.text.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST(TweenEase, EveryEaseStartsAtZeroAndEndsAtOne) {
    // Unset (0) is included. The comparisons are exact because a tween must land on its end value;
    // the bare InExpo power would give 2^-10 at 0, about 0.001, so the ends cannot be left to the
    // formula.
    for (int i = 0; i <= 31; ++i) {
        Ease e = EaseFromInt(i);
        EXPECT_EQ(EvaluateEase(e, 0), 0.0f) << EaseName(e);
        EXPECT_EQ(EvaluateEase(e, 1), 1.0f) << EaseName(e);
        EXPECT_EQ(EvaluateEase(e, -0.5f), 0.0f) << EaseName(e) << " clamps before the start";
        EXPECT_EQ(EvaluateEase(e, 1.5f), 1.0f) << EaseName(e) << " clamps after the end";
    }
}

TEST(TweenEase, CurvesMatchTheStandardFormulas) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // An InOut curve gives 0.5 at 0.5 by symmetry whatever its shape, so samples at 0.25 or 0.75
    // say more. For InOutQuad, 2 * 0.25^2 = 0.125, and the mirrored 0.75 gives 1 - 0.125 = 0.875.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InSine, 0.5f, 1 - std::cos(kPi / 4)},
        {Ease::OutSine, 0.5f, std::sin(kPi / 4)},
        {Ease::InOutSine, 0.25f, (1 - std::cos(kPi / 4)) / 2},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutQuart, 0.25f, 0.03125f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutQuint, 0.75f, 0.984375f},
        {Ease::InExpo, 0.5f, std::pow(2.0f, -5.0f)},
        {Ease::OutExpo, 0.5f, 1 - std::pow(2.0f, -5.0f)},
        {Ease::InOutExpo, 0.5f, 0.5f},
        {Ease::InCirc, 0.5f, 1 - std::sqrt(0.75f)},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
        {Ease::InOutCirc, 0.5f, 0.5f},
        // Back with overshoot 1.70158: (s + 1) t^3 - s t^2.
        {Ease::InBack, 0.5f, 2.70158f * 0.125f - 1.70158f * 0.25f},
        {Ease::OutBack, 0.5f, 1 - (2.70158f * 0.125f - 1.70158f * 0.25f)},
        {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.25f, (1 - 0.765625f) / 2},
        // Elastic with period 0.3: 2^-10t sin((10t - 0.75) 2pi/3) + 1.
        {Ease::OutElastic, 0.1f, 0.5f * std::sin(0.25f * 2 * kPi / 3) + 1},
        {Ease::InElastic, 0.9f, -0.5f * std::sin(-1.75f * 2 * kPi / 3)},
        {Ease::InOutElastic, 0.25f, -0.5f * std::pow(2.0f, -5.0f) * std::sin(-6.125f * 2 * kPi / 4.5f)},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5f) << EaseName(c.ease) << " at " << c.t;
}

TEST(TweenEase, BackAndElasticLeaveTheUnitRange) {
    // By the Back formula above, 2.70158 * 0.008 - 1.70158 * 0.04 is about -0.046 at 0.2, and
    // OutBack mirrors that to about 1.046 at 0.8.
    EXPECT_LT(EvaluateEase(Ease::InBack, 0.2f), 0.0f);
    EXPECT_GT(EvaluateEase(Ease::OutBack, 0.8f), 1.0f);
    float peak = 0;
    // The elastic formula gives 2^-1.5 * sin(pi / 2) + 1, about 1.35, at 0.15, so the scan has a
    // clear overshoot to find.
    for (int i = 1; i < 100; ++i) peak = std::max(peak, EvaluateEase(Ease::OutElastic, i / 100.0f));
    EXPECT_GT(peak, 1.0f);
}

TEST(TweenEase, UnsetEvaluatesAsTheDefaultEaseOutQuad) {
    EXPECT_EQ(DefaultEase(), Ease::OutQuad);
    for (float t : {0.1f, 0.5f, 0.9f}) EXPECT_EQ(EvaluateEase(Ease::Unset, t), EvaluateEase(Ease::OutQuad, t));
    SetDefaultEase(Ease::Linear);
    EXPECT_EQ(EvaluateEase(Ease::Unset, 0.3f), 0.3f) << "Unset follows the project default";
    // Also serves as cleanup: the default outlives this test, and the fallback test below expects
    // OutQuad.
    SetDefaultEase(Ease::Unset);
    EXPECT_EQ(DefaultEase(), Ease::OutQuad) << "setting Unset restores OutQuad";
}

TEST(TweenEase, SceneIntegersMapInTheStoredOrder) {
    // The index is the stored integer, so OutQuad must stay 6. Inserting or reordering enum values
    // would change the meaning of numbers already stored.
    const char* names[] = {"Unset",     "Linear",     "InSine",       "OutSine",    "InOutSine",  "InQuad",
                           "OutQuad",   "InOutQuad",  "InCubic",      "OutCubic",   "InOutCubic", "InQuart",
                           "OutQuart",  "InOutQuart", "InQuint",      "OutQuint",   "InOutQuint", "InExpo",
                           "OutExpo",   "InOutExpo",  "InCirc",       "OutCirc",    "InOutCirc",  "InElastic",
                           "OutElastic", "InOutElastic", "InBack",    "OutBack",    "InOutBack",  "InBounce",
                           "OutBounce", "InOutBounce"};
    for (int i = 0; i < 32; ++i) {
        EXPECT_EQ(EaseName(EaseFromInt(i)), names[i]) << i;
        EXPECT_EQ(static_cast<int>(EaseFromName(names[i])), i) << names[i];
    }
}

TEST(TweenEase, BadSceneValuesFallBackToTheDefaultWithAWarning) {
    struct Case {
        const char* what;
        Ease (*read)();
    };
    // -1 and 32 lie just outside the valid range, and "outquad" shows that names must match in
    // case.
    const Case cases[] = {
        {"-1", [] { return EaseFromInt(-1); }},
        {"32", [] { return EaseFromInt(32); }},
        {"outquad", [] { return EaseFromName("outquad"); }},
        {"empty name", [] { return EaseFromName(""); }},
    };
    for (const Case& c : cases) {
        // Without this, the warning from the previous case would satisfy the check.
        LogSink::Get().Clear();
        EXPECT_EQ(c.read(), Ease::OutQuad) << c.what;
        EXPECT_TRUE(LoggedWarning("Unknown ease")) << c.what;
    }
}
