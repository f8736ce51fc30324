// The scene-wide touch dispatcher. Each frame it hands every new finger the
// nearest free touchable item under it, drives held items, releases them when
// their finger lifts, and passes the touches no movable item took to the camera.
// fingerCount always equals the number of held items, hand-overs included.
#pragma once

#include <vector>

#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "frame/MonoSingleton.h"

class TouchItem;

class TouchFrame : public MonoSingleton<TouchFrame> {
public:
    // Held items in the order they were taken.
    std::vector<engine::Ref<TouchItem>> pressedTouchItems;
    // Fingers holding items; the camera and characters read it.
    int fingerCount = 0;
    // Edge-scroll zones in screen pixels, set when the dispatcher starts.
    float left_Area_S = 0, right_Area_S = 0, centerX_S = 0;
    // Touches seen this frame; 0 while input is off.
    int touchCount = 0;
    bool allTouchCanUse = true;
    // When false every new touch goes to the camera; held items still run.
    bool touchItemCanUse = true;

    // The zones are not updated if the screen changes later.
    void Start() override;
    // The dispatch of the frame's touches.
    void Update() override;

    void SetAllTouchCanUse(bool canUse) { allTouchCanUse = canUse; }
    void SetTouchItemCanUse(bool canUse) { touchItemCanUse = canUse; }
    // Gives a finger that is down this frame to the item; no sound, no UI test
    // and no camera. Ignored for an item already held.
    void AddTouchItem_Down(TouchItem* hitTouchItem, int fingerID);
    // Takes the item out of its finger without a click test. Ignored for an
    // item not held.
    void RemoveTouchItem_Up(TouchItem* hitTouchItem);

private:
    bool Holds(const TouchItem* item) const;
    void DriveHeld(const engine::Touch& touch);
    void ReleaseEnded(const engine::Touch& touch);
    void Begin(const engine::Touch& touch);
    // Takes the entry out of the list and raises the item's touch-up.
    void ReleaseAt(std::size_t index);
    void ReleaseSweep();
    engine::Vector3 ScreenToWorld(engine::Vector2 screen) const;
};
