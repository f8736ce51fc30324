/*
 * Exercises small scene scripts one by one: camera follow, shake and scaling, pulsing scale and
 * alpha, timed removal, fading, spinning and a screenshot at start. Each test builds its own
 * engine with a minimal scene, steps a chosen amount of time and compares the result with numbers
 * worked out from the script's speed or limits. Screen size, log and data path are shared, so
 * tests that depend on them set, clear or restore them.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/camera/Camera.h"
#include "engine/core/Core.h"
#include "engine/data/AppPaths.h"
#include "engine/ui/Image.h"
#include "frame/CameTaget.h"
#include "frame/CameraUtil.h"
#include "frame/Destroy.h"
#include "frame/LoadingPanel.h"
#include "frame/ScreenShotToPng.h"
#include "frame/ShakeCamera.h"
#include "frame/SpriteAlpha.h"
#include "frame/Translate.h"
#include "frame/scale.h"
#include "tests/support/TestPaths.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 64;  // exact in binary

// The free case gives x = 10 + 1 = 11, while y is the camera's own height, 2 + 0.5 = 2.5, not the
// target's 4. Past either end the offset is dropped: x is pinned to 89.35 or -0.3, with y 0 and z
// -10.
TEST(CameTagetTest, FollowsTheTargetAndClampsAtTheLocationEnds) {
    struct Case {
        float targetX;
        Vector3 expected;
    } cases[] = {
        {10, {11, 2.5f, -7}},
        {100, {89.35f, 0, -10}},
        {-5, {-0.3f, 0, -10}},
    };
    for (const auto& c : cases) {
        Engine engine;
        GameObject* target = engine.CreateObject("Target");
        target->transform()->SetPosition({c.targetX, 4, 0});
        GameObject* cam = engine.CreateObject("Cam");
        cam->transform()->SetPosition({0, 2, 0});
        auto* follow = cam->AddComponent<CameTaget>();
        follow->Target = Ref<GameObject>(target);
        follow->offset = {1, 0.5f, -7};
        engine.Step(kDt);
        Vector3 p = cam->transform()->position();
        EXPECT_FLOAT_EQ(p.x, c.expected.x) << c.targetX;
        EXPECT_FLOAT_EQ(p.y, c.expected.y) << c.targetX;
        EXPECT_FLOAT_EQ(p.z, c.expected.z) << c.targetX;
    }
}

TEST(scaleTest, HoldsThenPulsesBetweenOneAndTheLowEnd) {
    Engine engine;
    GameObject* go = engine.CreateObject("Pulse");
    auto* s = go->AddComponent<scale>();
    // This stops 127 frames in, one short of two seconds, to catch the last moment of the hold.
    engine.StepSeconds(2 - kDt, kDt);
    EXPECT_FLOAT_EQ(s->Value, 1);
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1);
    // 0.15 at 0.6 per second: 0.25 s to the low end.
    engine.StepSeconds(0.25f + kDt, kDt);
    // One frame moves the value by 0.6 / 64, about 0.0094, so the tolerance allows for stopping a
    // single step off the low end.
    EXPECT_NEAR(s->Value, 0.85f, 0.011f);
    float low = s->Value;
    engine.StepSeconds(0.1f, kDt);
    EXPECT_GT(s->Value, low) << "grows again from the low end";
    EXPECT_FLOAT_EQ(go->transform()->localScale().y, s->Value);
}

TEST(ShakeCameraTest, ShakesAroundTheStartAndEndsExactlyThere) {
    Engine engine;
    GameObject* camObj = engine.CreateObject("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->AddComponent<Camera>();
    camObj->transform()->SetPosition({3, 4, -10});
    // Cleared before the first GetInstance call, which has to log the warning checked below.
    LogSink::Get().Clear();
    ShakeCamera* shake = ShakeCamera::GetInstance();
    ASSERT_NE(shake, nullptr);
    EXPECT_EQ(ShakeCamera::GetInstance(), shake);
    EXPECT_TRUE(LogSink::Get().Contains("震动的物体是相机，请注意这是您想要的吗？", LogLevel::Warning));

    // The first shake has no time left: it ends in its first frame.
    shake->isShake = true;
    engine.Step(kDt);
    EXPECT_FALSE(shake->isShake);
    // Ending a shake refills its time to 1, which is why the second shake lasts about a second.
    EXPECT_FLOAT_EQ(shake->time, 1);

    shake->isShake = true;
    engine.Step(kDt);
    Vector3 moved = camObj->transform()->position() - Vector3(3, 4, -10);
    // The offset is measured from the starting position and may be at most a third of a unit long.
    EXPECT_LE(moved.Magnitude(), 1.0f / 3 + 1e-5f);
    engine.StepSeconds(1.1f, kDt);
    EXPECT_FALSE(shake->isShake);
    // The camera must return to its start, so no offset may build up from frame to frame.
    EXPECT_EQ(camObj->transform()->position(), Vector3(3, 4, -10));
}

TEST(SpriteAlphaTest, RisesToOneThenPulsesDownToTheLowEnd) {
    Engine engine;
    GameObject* go = engine.CreateObject("Logo");
    auto* img = go->AddComponent<Image>();
    auto* pulse = go->AddComponent<SpriteAlpha>();
    pulse->Logo = Ref<Image>(img);
    float maxSeen = 0, minAfterTop = 1;
    bool top = false;
    // 400 frames are 6.25 seconds. At 0.8 per second even a climb from 0 takes 1.25 seconds and
    // the fall from 1 to 0.3 takes 0.875, so several pulses fit.
    for (int f = 0; f < 400; ++f) {
        engine.Step(kDt);
        float a = pulse->alpha();
        maxSeen = std::max(maxSeen, a);
        if (a >= 1) top = true;
        // The minimum counts only after the top was reached; otherwise the first rise would hide
        // the real low end.
        if (top) minAfterTop = std::min(minAfterTop, a);
        EXPECT_FLOAT_EQ(img->color().a, a);
    }
    EXPECT_TRUE(top);
    // Each end may be overshot by at most one frame's step, 0.8 / 64 = 0.0125.
    EXPECT_LT(maxSeen, 1 + 0.8f * kDt + 1e-5f);
    EXPECT_NEAR(minAfterTop, 0.3f, 0.8f * kDt + 1e-5f);
}

TEST(DestroyTest, RemovesTheObjectWhenItsTimeRunsOut) {
    Engine engine;
    GameObject* go = engine.CreateObject("Temp");
    go->AddComponent<Destroy>()->tiem = 0.5f;
    Ref<GameObject> ref(go);
    // 31 frames leave the object one frame short of its time; the two frames that follow take it
    // past the end.
    engine.StepSeconds(0.5f - kDt, kDt);
    EXPECT_FALSE(ref.IsNone());
    engine.StepFrames(2, kDt);
    EXPECT_TRUE(ref.IsNone());
}

TEST(LoadingPanelTest, FadesOutOverOneSecondThenGoes) {
    Engine engine;
    GameObject* go = engine.CreateObject("Panel");
    auto* img = go->AddComponent<Image>();
    go->AddComponent<LoadingPanel>();
    Ref<GameObject> ref(go);
    engine.StepSeconds(0.5f, kDt);
    EXPECT_NEAR(img->color().a, 0.5f, 1e-5f);
    // The extra frame carries the fade past its full second, after which the whole object is gone,
    // not just transparent.
    engine.StepSeconds(0.5f + kDt, kDt);
    EXPECT_TRUE(ref.IsNone());
}

TEST(TranslateTest, TurnsThreeDegreesPerFrameWhateverTheFrameTime) {
    Engine engine;
    GameObject* g = engine.CreateObject("Wheel");
    auto* spin = engine.CreateObject("Spinner")->AddComponent<Translate>();
    spin->G = Ref<GameObject>(g);
    engine.Step(0.1f);
    // The second frame is ten times shorter than the first, yet both add 3 degrees, giving 6.
    engine.Step(0.01f);
    EXPECT_NEAR(g->transform()->localEulerAngles().z, 6, 1e-3f);
}

TEST(CameraUtilTest, ScalesByTheAspectAgainstTheDesignAndHalves) {
    Engine engine;
    Screen::Set(2400, 1080);
    GameObject* go = engine.CreateObject("Cam");
    go->SetActive(false);
    auto* cam = go->AddComponent<Camera>();
    cam->orthographicSize = 5.4f;
    go->AddComponent<CameraUtil>();
    LogSink::Get().Clear();
    // Activation does the scaling, so the screen, the size and the cleared log must be ready by
    // now.
    go->SetActive(true);
    // 5.4 × ((1080 / 2400) / (1080 / 1920)) = 4.32, halved.
    EXPECT_NEAR(cam->orthographicSize, 2.16f, 1e-5f);
    EXPECT_TRUE(LogSink::Get().Contains("aa:5.4"));
    // The logged value is the scaled size before it is halved.
    EXPECT_TRUE(LogSink::Get().Contains("bb:4.32"));
    Screen::Set(1920, 1080);
}

TEST(ScreenShotToPngTest, WritesScreenshotPngIntoTheDataFolderAtStart) {
    namespace fs = std::filesystem;
    fs::path dir = UniqueTestPath("pp_screenshot_");
    fs::remove_all(dir);
    fs::create_directories(dir);
    AppPaths::Get().SetDataPath(dir.string());
    {
        // The engine is destroyed at the end of this block, before the file is checked and the
        // folder removed.
        Engine engine;
        engine.CreateObject("Shot")->AddComponent<ScreenShotToPng>();
        engine.Step(kDt);
    }
    EXPECT_TRUE(fs::exists(dir / "Screenshot.png"));
    // The data path is global and must not keep pointing at the folder removed next.
    AppPaths::Reset();
    fs::remove_all(dir);
}

}  // namespace
