/*
 * Checks how cameras adapt to the screen: viewports that leave out a notch strip, and an
 * orthographic size that grows on narrow screens. The notch tests set the global Screen, step a
 * frame so that the change is noticed, then read each camera's rect. The width tests need no
 * frame, because activating the object already adjusts its camera.
 */
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/Core.h"
#include "frame/CamMatchWidth.h"
#include "frame/NotchScreen.h"
#include "frame/NotchScreen_Cam.h"

using namespace engine;

namespace {

class NotchScreenTest : public ::testing::Test {
protected:
    Engine engine;
    void SetUp() override {
        Screen::Set(2400, 1080);
        // The area runs from 80 to 2320 of 2400 pixels, so each side has an 80 pixel margin, 1/30
        // of the width.
        Screen::SetSafeArea(Rect(80, 0, 2240, 1080));
        Screen::SetOrientation(NotchScreen::kLandscapeLeft);
    }
    Camera* AddCam(const char* name) {
        GameObject* go = engine.CreateObject(name);
        Camera* cam = go->AddComponent<Camera>();
        go->AddComponent<NotchScreen_Cam>();
        return cam;
    }
};

TEST_F(NotchScreenTest, LandscapeLeftCutsTheNotchStripAndTheCameraClipsAtTheEdge) {
    Camera* cam = AddCam("Cam");
    engine.StepFrames(2);
    EXPECT_FLOAT_EQ(cam->rect.x, 80.0f / 2400);
    EXPECT_FLOAT_EQ(cam->rect.y, 0);
    EXPECT_FLOAT_EQ(cam->rect.width, 1);
    EXPECT_FLOAT_EQ(cam->rect.height, 1);
    // The stored rect keeps width 1 and so reaches 1 + 1/30; the effective one is cut back to the
    // screen edge.
    Rect eff = cam->EffectiveRect();
    EXPECT_FLOAT_EQ(eff.x, 80.0f / 2400);
    EXPECT_NEAR(eff.xMax(), 1.0f, 1e-6f);
}

TEST_F(NotchScreenTest, EveryCameraFollowsEachTurnAndPortraitKeepsTheViewport) {
    Camera* a = AddCam("A");
    Camera* b = AddCam("B");
    // This frame handles the starting orientation before the probe is added, so the count begins
    // with the first turn.
    engine.Step(1.0f / 60);
    int raised = 0;
    Rect last;
    NotchScreen::Instance()->onScreenRotate.Add("probe", [&](Rect r) {
        ++raised;
        last = r;
    });

    Screen::SetOrientation(NotchScreen::kLandscapeRight);
    engine.Step(1.0f / 60);
    EXPECT_EQ(raised, 1);
    // Turned the other way, the strip comes off the width instead: 2400 - 80 = 2320, with x back
    // at 0.
    EXPECT_FLOAT_EQ(a->rect.width, 2320.0f / 2400);
    EXPECT_FLOAT_EQ(b->rect.width, 2320.0f / 2400);
    EXPECT_FLOAT_EQ(b->rect.x, 0);

    Screen::SetOrientation(NotchScreen::kLandscapeLeft);
    engine.Step(1.0f / 60);
    engine.Step(1.0f / 60);
    EXPECT_EQ(raised, 2) << "no change, no raise";
    EXPECT_FLOAT_EQ(a->rect.x, 80.0f / 2400);
    EXPECT_FLOAT_EQ(b->rect.x, 80.0f / 2400);

    Screen::SetOrientation(1);
    engine.Step(1.0f / 60);
    EXPECT_EQ(raised, 3);
    EXPECT_EQ(last, Rect(80.0f / 2400, 0, 1, 1)) << "portrait raises the unchanged viewport";
}

TEST_F(NotchScreenTest, TheSafeAreaIsReadOncePerOrientation) {
    Camera* cam = AddCam("Cam");
    engine.Step(1.0f / 60);
    // The new area would give 200 / 2400 on the way back to landscape left; the expected 80 / 2400
    // shows that the first reading is kept.
    Screen::SetSafeArea(Rect(200, 0, 2000, 1080));
    Screen::SetOrientation(1);
    engine.Step(1.0f / 60);
    Screen::SetOrientation(NotchScreen::kLandscapeLeft);
    engine.Step(1.0f / 60);
    EXPECT_FLOAT_EQ(cam->rect.x, 80.0f / 2400);
}

struct MatchCase {
    int w, h;
    bool expand;
    float expected;
};

class CamMatchWidthTest : public ::testing::TestWithParam<MatchCase> {
protected:
    Engine engine;
};

TEST_P(CamMatchWidthTest, WidensOnlyNarrowScreensWhenExpanding) {
    const MatchCase& c = GetParam();
    Screen::Set(c.w, c.h);
    GameObject* go = engine.CreateObject("Cam");
    // isExpand has to be set before activation, since the size is checked without stepping a
    // frame.
    go->SetActive(false);
    Camera* cam = go->AddComponent<Camera>();
    cam->orthographicSize = 5.4f;
    go->AddComponent<CamMatchWidth>()->isExpand = c.expand;
    go->SetActive(true);
    EXPECT_NEAR(cam->orthographicSize, c.expected, 1e-5f);
}

// At 1440x1080 the size becomes 5.4 × (16/9) / (4/3) = 7.2, which keeps the 16:9 width. The wider
// screen, the exact 16:9 one and the case with expansion off stay at 5.4.
INSTANTIATE_TEST_SUITE_P(CamMatchWidth, CamMatchWidthTest,
                         ::testing::Values(MatchCase{1440, 1080, true, 7.2f}, MatchCase{2160, 1080, true, 5.4f},
                                           MatchCase{1920, 1080, true, 5.4f}, MatchCase{1440, 1080, false, 5.4f}));

}  // namespace
