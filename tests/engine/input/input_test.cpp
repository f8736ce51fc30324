/*
 * Drives the input system frame by frame with queued touch and mouse data and checks what the
 * Input facade reports. A test queues events with Feed, runs one engine step with Frame, and reads
 * the result; queued events are seen only after that step.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/input/Input.h"

using namespace engine;

class InputTest : public ::testing::Test {
protected:
    // Members are built in order of declaration, so the engine exists before the two singleton
    // references are taken.
    Engine engine;
    InputSystem& input = InputSystem::Get();
    InputFeed& feed = InputFeed::Get();
    void Feed(int finger, TouchPhase phase, Vector2 p) { feed.touches.push_back({finger, phase, p, {}}); }
    void Frame() { engine.Step(1.0f / 60); }
};

TEST_F(InputTest, TouchIsBeganAndEndedForExactlyOneFrameEach) {
    Feed(0, TouchPhase::Began, {10, 10});
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // A frame with no new event turns the touch Stationary and clears the button-down edge, while
    // the button itself stays held.
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    Feed(0, TouchPhase::Moved, {30, 10});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(20, 0));
    // The axis is scaled: 20 units of movement read as 2.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 2.0f);
    Feed(0, TouchPhase::Ended, {30, 10});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, ATouchIsNeverBeganAndEndedInOneFrame) {
    Feed(3, TouchPhase::Began, {5, 5});
    Feed(3, TouchPhase::Ended, {6, 5});
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // Nothing new is fed here; the end queued earlier was held back one frame so that the
    // beginning could be seen.
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(InputTest, MouseFollowsTheEarliestTouchStillDown) {
    Feed(0, TouchPhase::Began, {1, 1});
    Frame();
    Feed(1, TouchPhase::Began, {100, 100});
    Frame();
    EXPECT_EQ(Input::mousePosition(), Vector3(1, 1, 0));
    Feed(1, TouchPhase::Moved, {120, 100});
    Frame();
    EXPECT_EQ(Input::mousePosition(), Vector3(1, 1, 0)) << "a later touch does not move the mouse";
    Feed(0, TouchPhase::Ended, {1, 1});
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // The mouse moves to the second finger one frame after the release, at its last known
    // position.
    Frame();
    EXPECT_EQ(Input::mousePosition(), Vector3(120, 100, 0));
}

TEST_F(InputTest, RealMouseWinsOverTouches) {
    feed.mousePresent = true;
    feed.mousePosition = {50, 60};
    feed.mouseButton[1] = true;
    Feed(0, TouchPhase::Began, {1, 1});
    Frame();
    EXPECT_EQ(Input::mousePosition(), Vector3(50, 60, 0));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButton(0));
}
