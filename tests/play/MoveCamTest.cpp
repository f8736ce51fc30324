/*
 * Drives the camera with simulated touches and checks panning, coasting, the pull past an end, the
 * change of fingers and the height along a camera path. Touch feeds one touch to the input, runs a
 * frame and then reports a press or lift to MoveCam, so movement belongs to the frame and start or
 * release follows it. Positions can be worked out by hand, because 100 pixels are one unit and the
 * camera moves against the finger.
 */
#include <gtest/gtest.h>

#include "engine/input/InputFeed.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/UI.h"
#include "frame/MyEvent.h"
#include "play/DragMoveCam.h"
#include "play/Goods.h"
#include "play/MoveCam.h"
#include "play/TouchFrame.h"
#include "tests/play/PlayWorld.h"

namespace {

constexpr float kDt = 1.0f / 60;
// Half the view's width: the orthographic size 5.4 times 1920 / 1080.
constexpr float kHalfWidth = 9.6f;
// 100 px are one world unit: 1920 px over 19.2 units.
const engine::Vector2 kCentre{960, 540};

// DragonDen pans from L + h = -2.4 to R - h = 30.4 here (its "Right" moved to 40).
constexpr float kLeftEnd = -12 + kHalfWidth;
// The camera's centre stops half a view short of each edge, so that the view does not show what
// lies beyond: 40 - 9.6 = 30.4.
constexpr float kRightEnd = 40 - kHalfWidth;

class MoveCamTest : public PlayWorld {
protected:
    // The right edge is moved before the location is entered, so the pan range used in these tests
    // holds from the first frame.
    void SetUp() override {
        PlayWorld::SetUp();
        Boot();
        engine::GameObject* refObj = Obj("ReferenceCamera");
        auto* ref = refObj->AddComponent<engine::Camera>();
        ref->orthographicSize = 5.4f;
        refObj->transform()->SetPosition({0, 0, -10});
        Global()->referenceCamera = ref;
        Global()
            ->allSceneObj.at(SceneNameType::DragonDen)
            ->transform()
            ->Find("Right")
            ->SetPosition({40, -3, 0});
        EnterAndStep(SceneNameType::DragonDen);
    }

    MoveCam* Cam() { return MoveCam::Instance(); }

    // One frame with this touch, offered to the camera as the dispatcher does.
    void Touch(int finger, engine::TouchPhase phase, engine::Vector2 screen) {
        // Just this finger is fed. A test with two fingers has to add the other one to the list
        // before calling Touch, or that finger is absent from the frame.
        engine::InputFeed::Get().touches.push_back({finger, phase, screen, {}});
        e.Step(kDt);
        engine::Touch t{finger, screen, {}, phase};
        // The report comes after the step, so a press starts to pan with the next frame, and the
        // movement of a lifting frame is applied before the release.
        if (phase == engine::TouchPhase::Began) Cam()->TouchDown(t);
        if (phase == engine::TouchPhase::Ended) Cam()->TouchUp(t);
    }
    // Finger 0 lands at the centre and moves `stepPx` per frame for `moves`
    // frames, the last one lifting it; returns the camera x at the lift.
    float Pan(float stepPx, int moves, bool lift = true) {
        engine::Vector2 p = kCentre;
        Touch(0, engine::TouchPhase::Began, p);
        for (int i = 0; i < moves; ++i) {
            p.x += stepPx;
            bool last = lift && i + 1 == moves;
            Touch(0, last ? engine::TouchPhase::Ended : engine::TouchPhase::Moved, p);
        }
        return CamPos().x;
    }
    // Keeps the current height and the depth of -10, and changes x alone.
    void PlaceCam(float x) { cam->transform()->SetPosition({x, CamPos().y, -10}); }
};

// Three steps of -50 pixels move the camera 1.5 units to the right, 0.5 a frame. Going back 50
// pixels takes away exactly one step.
TEST_F(MoveCamTest, TheCameraFollowsTheFingerOneToOne) {
    ASSERT_TRUE(Cam()->canUse);
    PlaceCam(0);
    Pan(-50, 3, false);
    EXPECT_NEAR(CamPos().x, 1.5f, 1e-4);
    EXPECT_EQ(Cam()->fingerID, 0);
    EXPECT_NEAR(Cam()->disBetweenFrame, 0.5f, 1e-5);
    Touch(0, engine::TouchPhase::Moved, {kCentre.x - 100, kCentre.y});  // back by one step
    EXPECT_NEAR(CamPos().x, 1.0f, 1e-4);
}

// The start, the finger's step in pixels, and the camera x expected at the lift and after
// coasting.
struct FlickCase {
    const char* name;
    float startX;
    float stepPx;
    float atLift;
    float coastEnd;
};

// Four steps of 50 pixels move the camera 2 units, and coasting adds eight times the last step: 8
// * 0.5 = 4 units. From 30 that would reach 34, so it stops at the right end, 30.4.
TEST_F(MoveCamTest, AFlickCoastsEightLastStepsOnAtTwentyUnitsASecondInsideTheEnds) {
    const FlickCase cases[] = {
        {"rightward", kLeftEnd, -50, kLeftEnd + 2, kLeftEnd + 2 + 8 * 0.5f},
        {"stops at the right end", 28, -50, 30, kRightEnd},
        {"leftward stops at the left end", 0, 50, -2, kLeftEnd},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlaceCam(c.startX);
        EXPECT_NEAR(Pan(c.stepPx, 4), c.atLift, 1e-4);
        EXPECT_EQ(Cam()->fingerID, -1);
        // The distance left at 20 units a second: 4 units take 0.2 seconds, 0.4 units take 0.02.
        // Halfway through, the camera must have left the start and not yet reached the end.
        float seconds = std::fabs(c.coastEnd - c.atLift) / 20;
        e.StepSeconds(seconds / 2);
        float mid = CamPos().x;
        EXPECT_GT(std::fabs(mid - c.atLift), 1e-3);
        EXPECT_GT(std::fabs(c.coastEnd - mid), 1e-3);
        e.StepSeconds(seconds / 2 + 3 * kDt);
        EXPECT_NEAR(CamPos().x, c.coastEnd, 1e-3);
        // More time changes nothing, so the coasting has really ended.
        e.StepSeconds(0.5f);
        EXPECT_NEAR(CamPos().x, c.coastEnd, 1e-3);
    }
}

TEST_F(MoveCamTest, APullPastLeftStopsAtTheRubberBandLimitAndSpringsBackWithoutCoasting) {
    PlaceCam(kLeftEnd);
    // The finger moves right, one unit a frame: out past the left end.
    Pan(100, 1, false);
    EXPECT_NEAR(CamPos().x, kLeftEnd - 1, 1e-4);
    // The frame that crosses the end still moves a full unit. The scale found there is 0.1 / (1 +
    // overshoot), here 0.1 / 2 = 0.05, so further pulling moves the camera far less.
    EXPECT_NEAR(Cam()->moveScale, 0.1f / (1 + 1), 1e-5);
    for (int i = 2; i <= 6; ++i) Touch(0, engine::TouchPhase::Moved, {kCentre.x + 100 * i, kCentre.y});
    // However far the finger goes on, the camera stays within smothDis of the end.
    EXPECT_NEAR(CamPos().x, kLeftEnd - Cam()->smothDis, 1e-4);
    Touch(0, engine::TouchPhase::Ended, {kCentre.x + 700, kCentre.y});
    // The lift puts the camera one unit past the end and restores the scale, and the way back from
    // there takes 0.2 seconds.
    EXPECT_NEAR(CamPos().x, kLeftEnd - 1, 1e-4);
    EXPECT_FLOAT_EQ(Cam()->moveScale, 1);

    e.StepSeconds(0.1f);
    EXPECT_GT(CamPos().x, kLeftEnd - 1 + 1e-3);
    EXPECT_LT(CamPos().x, kLeftEnd - 1e-3);
    e.StepSeconds(0.1f + 2 * kDt);
    EXPECT_NEAR(CamPos().x, kLeftEnd, 1e-4);
    e.StepSeconds(1);
    EXPECT_NEAR(CamPos().x, kLeftEnd, 1e-4) << "a rebound does not coast";
}

// The scale returns to 1 in the very frame the finger turns back. The step after it is again a
// full unit for 100 pixels, even if the camera is not yet inside the range.
TEST_F(MoveCamTest, MovingBackWhilePastAnEndRestoresOneToOneAtOnce) {
    PlaceCam(kLeftEnd);
    Pan(100, 3, false);
    ASSERT_LT(Cam()->moveScale, 1);
    float x = CamPos().x;
    Touch(0, engine::TouchPhase::Moved, {kCentre.x + 200, kCentre.y});
    EXPECT_FLOAT_EQ(Cam()->moveScale, 1);
    EXPECT_GT(CamPos().x, x);
    x = CamPos().x;
    Touch(0, engine::TouchPhase::Moved, {kCentre.x + 100, kCentre.y});
    EXPECT_NEAR(CamPos().x, x + 1, 1e-4);
}

// With nothing held, the second finger becomes the panning one and its 200 pixels move the camera
// 2 units. While an item is held, finger 0 keeps the pan and its 100 pixels move it 1 unit.
TEST_F(MoveCamTest, ASecondFingerTakesOverOnlyWhileNoItemIsHeld) {
    struct Case {
        int held;
        int pansAfter;
    } cases[] = {{0, 1}, {1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.held);
        TouchFrame::Instance()->fingerCount = c.held;
        PlaceCam(0);
        Touch(0, engine::TouchPhase::Began, kCentre);
        // Finger 0 is still on the screen, so it has to be listed in the frame in which finger 1
        // lands.
        engine::InputFeed::Get().touches.push_back({0, engine::TouchPhase::Stationary, kCentre, {}});
        Touch(1, engine::TouchPhase::Began, {500, 540});
        EXPECT_EQ(Cam()->fingerID, c.pansAfter);
        // Both fingers move; only the panning one moves the camera.
        engine::InputFeed::Get().touches.push_back(
            {0, engine::TouchPhase::Moved, {kCentre.x - 100, 540}, {}});
        Touch(1, engine::TouchPhase::Moved, {300, 540});
        EXPECT_NEAR(CamPos().x, c.pansAfter == 1 ? 2.0f : 1.0f, 1e-4);
        engine::InputFeed::Get().touches.push_back(
            {0, engine::TouchPhase::Ended, {kCentre.x - 100, 540}, {}});
        Touch(1, engine::TouchPhase::Ended, {300, 540});
        // Gives the release and any coasting time to end, so that the next case starts from rest.
        e.StepSeconds(1);
        EXPECT_EQ(Cam()->fingerID, -1);
    }
    // TouchFrame is shared, so the count is put back for code that runs afterwards.
    TouchFrame::Instance()->fingerCount = 0;
}

TEST_F(MoveCamTest, AFingerOverTheInterfaceFreezesThePanAndCatchesUpOnLeavingIt) {
    engine::GameObject* canvasObj = Obj("Canvas");
    canvasObj->AddComponent<engine::Canvas>();
    canvasObj->AddComponent<engine::GraphicRaycaster>();
    engine::GameObject* panel = Obj("Panel", canvasObj);  // covers screen x 160 to 560
    engine::RectData& r = panel->transform()->EnsureRect();
    r.anchoredPosition = {-600, 0};
    r.sizeDelta = {400, 1080};
    // The rectangle was changed by hand and has to be laid out before touches are tested against
    // it.
    engine::RectTransform::ApplyLayout(panel->transform());
    panel->AddComponent<engine::Image>();

    PlaceCam(0);
    Touch(0, engine::TouchPhase::Began, {360, 540});
    EXPECT_EQ(Cam()->fingerID, -1) << "a touch on the interface does not start a pan";
    Touch(0, engine::TouchPhase::Ended, {360, 540});

    Pan(-100, 1, false);  // 960 -> 860
    EXPECT_NEAR(CamPos().x, 1, 1e-4);
    // The pan goes on under the same finger but does not move the camera. The last position used
    // stays 860, so leaving the panel at 660 makes up 200 pixels at once: 1 + 2 = 3.
    Touch(0, engine::TouchPhase::Moved, {500, 540});
    Touch(0, engine::TouchPhase::Moved, {400, 540});
    EXPECT_NEAR(CamPos().x, 1, 1e-4) << "frozen over the interface";
    Touch(0, engine::TouchPhase::Moved, {660, 540});
    EXPECT_NEAR(CamPos().x, 3, 1e-4) << "the whole movement since 860 at once";
}

// The lift comes while panning is off, so fingerID stays 0 at first. The next frame has no touches
// at all, and that releases the finger.
TEST_F(MoveCamTest, TheReleaseRunsOnceNoTouchRemainsEvenWithPanningSwitchedOff) {
    PlaceCam(0);
    Pan(-50, 2, false);
    Cam()->SetCanUse(false);
    Touch(0, engine::TouchPhase::Ended, {kCentre.x - 150, kCentre.y});  // not offered: canUse is off
    EXPECT_EQ(Cam()->fingerID, 0);
    EXPECT_NEAR(CamPos().x, 1.0f, 1e-4) << "a switched-off pan does not move";
    e.Step(kDt);
    EXPECT_EQ(Cam()->fingerID, -1);
}

// SetCanUse(true) is refused in a location without Left, so a pan there neither moves the camera
// nor takes a finger. Where Left exists, panning can be switched off and stays off.
TEST_F(MoveCamTest, PanningIsOnOnlyWhereTheLocationHasLeft) {
    EnterAndStep(SceneNameType::ElvesHole);
    EXPECT_FALSE(Cam()->canUse);
    Cam()->SetCanUse(true);
    EXPECT_FALSE(Cam()->canUse);
    float x = CamPos().x;
    Pan(-100, 3);
    EXPECT_FLOAT_EQ(CamPos().x, x);
    EXPECT_EQ(Cam()->fingerID, -1);

    EnterAndStep(SceneNameType::Dungeon);
    EXPECT_TRUE(Cam()->canUse);
    EXPECT_EQ(Cam()->camPath_Tf(), Global()->ActiveScene_Tf()->Find("CamPath"));
    Cam()->SetCanUse(false);
    EXPECT_FALSE(Cam()->canUse);
}

TEST_F(MoveCamTest, GetMyDataPutsTheCameraBackAtHeightZero) {
    cam->transform()->SetPosition({3, 1.7f, -10});
    MyEvent::Instance()->_GetMyData();
    EXPECT_EQ(CamPos(), (engine::Vector3{3, 0, -10}));
}

// Between points the height is linear: -15 lies halfway from (-30, 1) to (0, 2) and gives 1.5.
// Beyond the first or last point that point's height holds, and the line is not continued.
TEST_F(MoveCamTest, ThePathHeightHoldsItsEndPointsOutsideItsSpan) {
    EnterAndStep(SceneNameType::Dungeon);  // points (-30, 1), (0, 2), (30, 0)
    struct Case {
        float x, y;
    } cases[] = {{-45, 1}, {-30, 1}, {-15, 1.5f}, {0, 2}, {15, 1}, {30, 0}, {45, 0}};
    for (const auto& c : cases) EXPECT_NEAR(Cam()->GetYPosInLine(c.x), c.y, 1e-5) << c.x;
}

// A path object without children is treated as null, and the height asked for is then the camera's
// own, whatever x is given.
TEST_F(MoveCamTest, AnEmptyCamPathCountsAsNoPath) {
    engine::GameObject* empty = Obj("CamPath", Global()->allSceneObj.at(SceneNameType::DragonDen).Get());
    Cam()->SetCamPath_Tf(empty->transform());
    EXPECT_EQ(Cam()->camPath_Tf(), nullptr);
    cam->transform()->SetPosition({1, 0.7f, -10});
    EXPECT_FLOAT_EQ(Cam()->GetYPosInLine(5), 0.7f);
    EXPECT_FLOAT_EQ(Cam()->GetYPosInLine(), 0.7f);
    // The tray's lowering then moves the camera itself.
    Global()->MoveY(true, 0.2f);
    e.StepSeconds(0.3f);
    // The lowering takes 2 units off the height of 0.7.
    EXPECT_NEAR(CamPos().y, -1.3f, 1e-4);
}

TEST_F(MoveCamTest, PanningAndEdgeScrollKeepTheCameraOnThePath) {
    EnterAndStep(SceneNameType::Dungeon);
    // Each frame the camera takes the height at the x it had before the frame's move.
    PlaceCam(0);
    Touch(0, engine::TouchPhase::Began, kCentre);
    Touch(0, engine::TouchPhase::Moved, {kCentre.x - 100, kCentre.y});
    EXPECT_NEAR(CamPos().x, 1, 1e-4);
    EXPECT_NEAR(CamPos().y, Cam()->GetYPosInLine(0), 1e-4);
    Touch(0, engine::TouchPhase::Ended, {kCentre.x - 100, kCentre.y});
    // The lift adds no x movement, so this frame brings the height level with x = 1.
    EXPECT_NEAR(CamPos().y, Cam()->GetYPosInLine(1), 1e-4);
    // Lets the release finish, so that it does not move the camera during the edge scroll.
    e.StepSeconds(0.5f);

    // An item dragged at the right screen edge scrolls the camera up to the right end.
    engine::GameObject* item = Obj("Toy");
    auto* box = item->AddComponent<engine::BoxCollider>();
    box->SetSize({1, 1, 1});
    item->AddComponent<Goods>()->this_Coll = box;
    auto* drag = item->AddComponent<DragMoveCam>();
    drag->canMove = true;
    PlaceCam(0);
    for (int i = 0; i < 5; ++i) {
        float before = CamPos().x;
        // The item follows the camera at 9.5 to its right. Being 1 wide, it reaches to 10, past
        // the view's edge at 9.6, and so keeps the scroll going on each turn.
        item->transform()->SetPosition({CamPos().x + 9.5f, 0, 0});
        drag->MouseDrag();
        EXPECT_GE(CamPos().x - before, 0.1f);
        // Here the height belongs to the x after the move, unlike in a pan, where it is one frame
        // behind.
        EXPECT_NEAR(CamPos().y, Cam()->GetYPosInLine(CamPos().x), 1e-5);
    }
}

}  // namespace
