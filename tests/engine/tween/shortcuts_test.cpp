/*
 * Runs the tween factory functions against a real Engine and checks what each one drives, from
 * which start and to which exact end. The fixture keeps a child under an offset parent, so that
 * world and local results differ, and Reset restores the child's pose between cases. The usual
 * pattern is to create a tween, step 15 frames to its middle, then 20 more to pass the end of a
 * 0.5 s duration. Punches and shakes are sampled on each frame until their tween ends, and must
 * finish on the start value. Rejected arguments are checked through the inactive handle and the
 * log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60;

bool Logged(LogLevel level, std::string_view fragment) {
    for (const auto& l : LogSink::Get().Lines())
        if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
    return false;
}

// A tolerance of 0 demands equal components, which the "nothing at creation" check relies on.
void ExpectNear(Vector3 a, Vector3 b, float tol, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

// Maps an angle such as 350 degrees to -10, so that readings on both sides of zero compare
// directly.
float SignedZ(Vector3 euler) { return mathf::DeltaAngle(0, euler.z); }

class TweenShortcutsTest : public ::testing::Test {
protected:
    void SetUp() override {
        LogSink::Get().Clear();
        parent->transform()->SetPosition({10, 0, 0});
        Reset();
    }
    // Restores the pose but stops no tween, so each case has to run its own to the end first.
    // EnsureRect also gives the child the rect that the anchored shortcuts need.
    void Reset() {
        tr->SetLocalPosition({1, 1, 1});
        tr->SetLocalScale({1, 1, 1});
        tr->SetLocalRotation({});
        tr->EnsureRect().anchoredPosition = {0, 0};
    }
    void Frame(int n = 1) { engine.StepFrames(n, kDt); }

    // Declared before the objects because their initialisers use it.
    Engine engine;
    GameObject* parent = engine.CreateObject("parent");
    GameObject* child = engine.CreateObject("child", parent->transform());
    Transform* tr = child->transform();
};

}  // namespace

TEST_F(TweenShortcutsTest, TransformShortcutsDriveTheirOwnProperty) {
    using Make = std::function<Tween(Transform*)>;
    using Read = std::function<Vector3(Transform*)>;
    const Read world = [](Transform* t) { return t->position(); };
    const Read local = [](Transform* t) { return t->localPosition(); };
    const Read scale = [](Transform* t) { return t->localScale(); };
    // Widened to a Vector3 with z at 0, so that anchored positions fit the same reader type and
    // comparison as the others.
    const Read anchored = [](Transform* t) { return Vector3(t->rect()->anchoredPosition); };
    struct Case {
        const char* name;
        Make make;
        Read read;
        // All three components are compared, so writing to a wrong axis fails. MoveX to 5 must
        // read (5, 1, 1) in world space; setting local x to 5 instead would read 15 because of the
        // parent's 10.
        Vector3 end;
    };
    // The child sits at local (1, 1, 1) under a parent at (10, 0, 0).
    const Case cases[] = {
        {"Move", [](Transform* t) { return tween::Move(t, {1, 2, 3}, 0.5f); }, world, {1, 2, 3}},
        {"MoveX", [](Transform* t) { return tween::MoveX(t, 5, 0.5f); }, world, {5, 1, 1}},
        {"MoveY", [](Transform* t) { return tween::MoveY(t, 5, 0.5f); }, world, {11, 5, 1}},
        {"MoveZ", [](Transform* t) { return tween::MoveZ(t, 5, 0.5f); }, world, {11, 1, 5}},
        {"LocalMove", [](Transform* t) { return tween::LocalMove(t, {1, 2, 3}, 0.5f); }, local, {1, 2, 3}},
        {"LocalMoveX", [](Transform* t) { return tween::LocalMoveX(t, 5, 0.5f); }, local, {5, 1, 1}},
        {"LocalMoveY", [](Transform* t) { return tween::LocalMoveY(t, 5, 0.5f); }, local, {1, 5, 1}},
        {"LocalMoveZ", [](Transform* t) { return tween::LocalMoveZ(t, 5, 0.5f); }, local, {1, 1, 5}},
        {"Scale uniform", [](Transform* t) { return tween::Scale(t, 2.0f, 0.5f); }, scale, {2, 2, 2}},
        {"Scale vector", [](Transform* t) { return tween::Scale(t, Vector3{1, 2, 3}, 0.5f); }, scale, {1, 2, 3}},
        {"ScaleX", [](Transform* t) { return tween::ScaleX(t, 3, 0.5f); }, scale, {3, 1, 1}},
        {"ScaleY", [](Transform* t) { return tween::ScaleY(t, 3, 0.5f); }, scale, {1, 3, 1}},
        {"ScaleZ", [](Transform* t) { return tween::ScaleZ(t, 3, 0.5f); }, scale, {1, 1, 3}},
        {"AnchorPos", [](Transform* t) { return tween::AnchorPos(t, {5, 6}, 0.5f); }, anchored, {5, 6, 0}},
        {"AnchorPosX", [](Transform* t) { return tween::AnchorPosX(t, 5, 0.5f); }, anchored, {5, 0, 0}},
        {"AnchorPosY", [](Transform* t) { return tween::AnchorPosY(t, 6, 0.5f); }, anchored, {0, 6, 0}},
    };
    for (const Case& c : cases) {
        Reset();
        Vector3 before = c.read(tr);
        Tween t = c.make(tr);
        ASSERT_TRUE(t.IsActive()) << c.name;
        // Read before any frame has run: creating the tween must leave the property untouched.
        ExpectNear(c.read(tr), before, 0, std::string(c.name) + ": nothing at creation");
        Frame(15);
        EXPECT_NE(c.read(tr), before) << c.name;
        Frame(20);
        ExpectNear(c.read(tr), c.end, 1e-4f, c.name);
        EXPECT_FALSE(t.IsActive()) << c.name;
    }
}

TEST_F(TweenShortcutsTest, RotationTakesThePlainOrTheShortestWay) {
    struct Case {
        const char* name;
        bool world;
        tween::RotateMode mode;
        bool relative;
        float fromZ, toZ;
        float midZ, endZ;  // signed degrees, world or local as the case says
    };
    using tween::RotateMode;
    // From 350 to 10 the shortest way is +20, with its middle at 360, that is 0; the plain way is
    // -340, with its middle at 180. The relative case adds 30 to 350, passing 365 (5) and ending
    // at 380 (20).
    const Case cases[] = {
        {"local shortest crosses zero", false, RotateMode::Shortest, false, 350, 10, 0, 10},
        {"local plain goes the long way", false, RotateMode::Plain, false, 350, 10, 180, 10},
        {"local plain turns a full circle", false, RotateMode::Plain, false, 0, 360, 180, 0},
        {"local relative adds as given", false, RotateMode::Shortest, true, 350, 30, 5, 20},
        {"world shortest under a turned parent", true, RotateMode::Shortest, false, 350, 10, 0, 10},
    };
    // Turns the parent so that mixing up world and local rotation would show as a 30 degree error.
    parent->transform()->SetEulerAngles({0, 0, 30});
    for (const Case& c : cases) {
        Reset();
        if (c.world) tr->SetEulerAngles({0, 0, c.fromZ});
        else tr->SetLocalEulerAngles({0, 0, c.fromZ});
        auto read = [&] { return SignedZ(c.world ? tr->eulerAngles() : tr->localEulerAngles()); };
        Vector3 to{0, 0, c.toZ};
        Tween t = c.world ? tween::Rotate(tr, to, 0.5f, c.mode) : tween::LocalRotate(tr, to, 0.5f, c.mode);
        t.SetEase(Ease::Linear).SetRelative(c.relative);
        Frame(15);
        // Compares through DeltaAngle because a reading near 180 may come out as -180, which is
        // the same direction.
        EXPECT_NEAR(std::fabs(mathf::DeltaAngle(read(), c.midZ)), 0, 0.05f) << c.name << " midway at " << read();
        Frame(20);
        EXPECT_NEAR(mathf::DeltaAngle(read(), c.endZ), 0, 0.05f) << c.name;
    }
}

TEST_F(TweenShortcutsTest, ColourTweensChangeOnlyWhatTheySay) {
    struct Case {
        const char* name;
        std::function<Tween(Color&)> make;
        Color mid, end;  // from (0.2, 0.4, 0.6, 1)
    };
    // The returned functions keep a reference to the colour, so the colour has to outlive the
    // tween that calls them.
    auto getter = [](Color& c) { return std::function<Color()>([&c] { return c; }); };
    auto setter = [](Color& c) { return std::function<void(Color)>([&c](Color v) { c = v; }); };
    // Linear midpoints are averages: red (0.2 + 1) / 2 = 0.6, green 0.2, blue 0.3. The rgb case
    // passes alpha 0 as its target, yet alpha must stay at 1.
    const Case cases[] = {
        {"alpha only", [&](Color& c) { return tween::Alpha(getter(c), setter(c), 0, 0.5f); }, {0.2f, 0.4f, 0.6f, 0.5f},
         {0.2f, 0.4f, 0.6f, 0}},
        {"rgb keeps alpha", [&](Color& c) { return tween::ColorRgb(getter(c), setter(c), {1, 0, 0, 0}, 0.5f); },
         {0.6f, 0.2f, 0.3f, 1}, {1, 0, 0, 1}},
        {"whole colour", [&](Color& c) { return tween::To(getter(c), setter(c), Color{1, 0, 0, 0}, 0.5f); },
         {0.6f, 0.2f, 0.3f, 0.5f}, {1, 0, 0, 0}},
        {"alpha through a float getter and setter",
         [&](Color& c) { return tween::To<float>([&c] { return c.a; }, [&c](float a) { c.a = a; }, 0, 0.5f); },
         {0.2f, 0.4f, 0.6f, 0.5f}, {0.2f, 0.4f, 0.6f, 0}},
    };
    for (const Case& c : cases) {
        Color colour{0.2f, 0.4f, 0.6f, 1};
        c.make(colour).SetEase(Ease::Linear);
        Frame(15);
        EXPECT_NEAR(colour.r, c.mid.r, 1e-4f) << c.name;
        EXPECT_NEAR(colour.g, c.mid.g, 1e-4f) << c.name;
        EXPECT_NEAR(colour.b, c.mid.b, 1e-4f) << c.name;
        EXPECT_NEAR(colour.a, c.mid.a, 1e-4f) << c.name;
        // 35 frames in total outlast the 30 the tween needs, so it is finished before the colour
        // it refers to leaves scope.
        Frame(20);
        EXPECT_EQ(colour, c.end) << c.name;
    }
}

TEST_F(TweenShortcutsTest, ColourTweenWithATargetDiesWithIt) {
    Color colour = Color::White();
    int updates = 0;
    // The tween reaches the colour through functions alone, so the last argument is what ties its
    // life to the child.
    Tween t = tween::Alpha([&] { return colour; }, [&](Color v) { colour = v; }, 0, 1, child)
                  .OnUpdate([&] { ++updates; });
    Frame(5);
    engine.Destroy(child);
    // Gives the destruction time to take effect before the count is taken. By the end 12 of the
    // tween's 60 frames have passed, so it cannot have stopped by finishing.
    Frame(2);
    int seen = updates;
    Frame(5);
    EXPECT_EQ(updates, seen);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenShortcutsTest, MissingTargetsAreLoggedAndGiveNone) {
    // Never given a rect, unlike the fixture's child.
    GameObject* plain = engine.CreateObject("plain");
    struct Case {
        const char* name;
        std::function<Tween()> make;
        const char* log;
    };
    const Case cases[] = {
        {"anchored move without a rect", [&] { return tween::AnchorPos(plain->transform(), {1, 1}, 1); }, "no rect"},
        {"anchored x without a rect", [&] { return tween::AnchorPosX(plain->transform(), 1, 1); }, "no rect"},
        {"no transform", [] { return tween::Move(nullptr, {1, 1, 1}, 1); }, "no transform"},
        {"empty setter", [] { return tween::To<float>([] { return 0.0f; }, nullptr, 1, 1); }, "empty"},
        {"empty virtual callback", [] { return tween::Virtual(0, 1, 1, nullptr); }, "empty"},
    };
    // The log is cleared for each case because several share a fragment, and an earlier warning
    // would hide a missing one.
    for (const Case& c : cases) {
        LogSink::Get().Clear();
        EXPECT_FALSE(c.make().IsActive()) << c.name;
        EXPECT_TRUE(Logged(LogLevel::Warning, c.log)) << c.name;
    }
}

TEST_F(TweenShortcutsTest, VirtualHandsEachValueToItsCallback) {
    std::vector<float> values;
    tween::Virtual(2, 4, 0.1f, [&](float v) { values.push_back(v); }).SetEase(Ease::Linear);
    EXPECT_TRUE(values.empty());
    Frame(10);
    // 0.1 s is 6 frames, so of the 10 stepped the last 4 must not call back.
    ASSERT_EQ(values.size(), 6u);
    // The first call comes after one frame has elapsed: 2 + 2 / 6 is about 2.33. The start value 2
    // itself is never handed over.
    EXPECT_NEAR(values.front(), 2 + 2 * kDt / 0.1f, 1e-4f);
    EXPECT_EQ(values.back(), 4.0f);
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
}

TEST_F(TweenShortcutsTest, PunchOscillatesAndEndsExactlyOnTheStart) {
    struct Case {
        float elasticity;
        bool swingsBack;  // goes past the start against the punch
    };
    // Elasticity decides whether the punch crosses to the other side of the start: with 1 it must,
    // with 0 it must not.
    for (const Case c : {Case{1, true}, Case{0, false}}) {
        Reset();
        Vector3 start = tr->localPosition();
        Tween t = tween::PunchPosition(tr, {0, 0.2f, 0}, 0.5f, 10, c.elasticity).SetEase(Ease::Linear);
        float highest = start.y, lowest = start.y;
        // Stepping until the tween ends includes the frame that puts the value back, which the
        // equality below depends on.
        while (t.IsActive()) {
            Frame();
            highest = std::max(highest, tr->localPosition().y);
            lowest = std::min(lowest, tr->localPosition().y);
            EXPECT_EQ(tr->localPosition().x, start.x);
        }
        EXPECT_GT(highest - start.y, 0.15f) << c.elasticity;
        // Compares two booleans, so one line covers both cases: a dip of more than 0.05 has to
        // appear exactly when a swing back is expected.
        EXPECT_EQ(start.y - lowest > 0.05f, c.swingsBack) << c.elasticity;
        // An approximate return would let repeated punches drift the object away from its place.
        EXPECT_EQ(tr->localPosition(), start) << "exactly the start value";
    }
    Vector3 scale = tr->localScale();
    Tween s = tween::PunchScale(tr, {0.3f, 0.3f, 0}, 0.5f);
    Frame(40);
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(tr->localScale(), scale);
}

TEST_F(TweenShortcutsTest, ShakeJoltsAlongItsStrengthFadesAndEndsOnTheStart) {
    // 0.8 s at 10 jolts a second: a jolt point every 6 frames.
    auto run = [&](bool fadeOut) {
        Reset();
        // Reseeding before each run makes the runs comparable, since they all take their numbers
        // from the engine's shared generator.
        engine.random().InitState(11);
        Vector3 start = tr->localPosition();
        Tween t = tween::ShakePosition(tr, 0.8f, {20, 0, 0}, 10, 80, false, fadeOut).SetEase(Ease::Linear);
        std::vector<float> offsets;
        while (t.IsActive()) {
            Frame();
            offsets.push_back(tr->localPosition().x - start.x);
            EXPECT_EQ(tr->localPosition().y, start.y) << "no strength on y";
            EXPECT_EQ(tr->localPosition().z, start.z) << "no strength on z";
        }
        EXPECT_EQ(tr->localPosition(), start) << "ends exactly on the start";
        return offsets;
    };
    std::vector<float> faded = run(true);
    std::vector<float> full = run(false);
    // 0.8 s at 60 frames a second is 48 samples, one for each frame.
    ASSERT_EQ(faded.size(), 48u);
    ASSERT_EQ(full.size(), faded.size()) << "the same draws from the generator";
    float peak = 0;
    for (float v : full) peak = std::max(peak, std::fabs(v));
    EXPECT_GT(peak, 5.0f);
    // The strength is a limit on the offset: 20 units on x.
    EXPECT_LE(peak, 20.0f);
    // Jolt k falls on frame 6k, which is index 6k - 1. With 8 intervals the fade leaves (8 - k) /
    // 8 of the offset, so jolt 2 at index 11 keeps 6/8 of its full size.
    for (int k = 1; k < 8; ++k) {
        std::size_t i = static_cast<std::size_t>(6 * k - 1);
        EXPECT_NEAR(faded[i], full[i] * (8 - k) / 8.0f, 1e-3f) << "jolt " << k << " shrinks towards the end";
    }
    // Compares all samples exactly, so an extra or missing draw from the generator would fail
    // here.
    EXPECT_EQ(run(true), faded) << "same seed, same shake";
}

TEST_F(TweenShortcutsTest, SnappedShakeStaysOnWholeUnits) {
    // Starts on whole units, so the final return to the start is a whole position too.
    tr->SetLocalPosition({3, 4, 0});
    Tween t = tween::ShakePosition(tr, 0.5f, {6, 6, 0}, 10, 90, true, false);
    while (t.IsActive()) {
        Frame();
        // Equal to its own rounding means no fractional part, here also on the frames between
        // jolts.
        EXPECT_EQ(tr->localPosition().x, std::round(tr->localPosition().x));
        EXPECT_EQ(tr->localPosition().y, std::round(tr->localPosition().y));
    }
    EXPECT_EQ(tr->localPosition(), Vector3(3, 4, 0));
}
