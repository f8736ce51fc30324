// A fish the child can pick up: it swims from point to point inside its pond
// and bobs between legs; a finger stops it and drags it about, turning it the
// way the finger goes, and when let go it stays where it is (no container
// takes it) and swims on after a moment.
#pragma once

#include "engine/tween/Tween.h"
#include "play/Toys.h"
#include "props/movers/FishMoveRange.h"

class FishMove : public Toys {
public:
    engine::Ref<FishMoveRange> fishMoveRange;
    // World units a second.
    float swimSpeed = 2;
    engine::Tween moveTween;
    engine::Tween idleTween;
    // The finger's world point at the press, then at each drag step.
    engine::Vector3 lastTouchPos_W;
    // Held by a finger.
    bool mouseDown = false;

    // Swims unless held.
    void OnEnable() override;
    // Stops the swim and both tweens.
    void OnDisable() override;

    // The ordinary drag, then the facing follows the finger's x.
    void DragMove() override;
    // The ordinary start, then the press handler that stops the swim.
    void Start() override;
    // Replaces the release of goods: no drop; swims on after 1 to 2 s.
    void MouseUp() override;
    // The swim routine: leg, bob, rest, and again.
    virtual engine::Routine Swimming();
    // Faces right (scale x 1) or left (-1); 1.2 times that while held.
    virtual void SwimDirection(bool isRight);

private:
    void OnPress();
    void StopSwimming();
    engine::Routine SwimLater(float seconds);
    engine::Coroutine swim_;
};
