// Turns its object about its pivot while a finger drags on its collider (a
// lever, a wheel). The turn follows the finger's angle around the pivot, not
// its distance; with leftRotate and rightRotate apart the local z angle stays
// between them.
#pragma once

#include "engine/asset/Registry.h"
#include "engine/camera/Camera.h"
#include "engine/core/Core.h"
#include "engine/physics/PointerHandler.h"

class DragRotate : public engine::Component, public engine::PointerHandler {
public:
    engine::Vector3 lastPos;
    // Turns the pointer into world points; the main camera when none is set.
    engine::Ref<engine::Camera> cam;
    bool reverse = false;
    // Degrees; equal values mean no limit.
    float leftRotate = 0;
    float rightRotate = 0;
    // After every drag step.
    engine::SceneEvent<> OnDragRotate;
    engine::Vector3 startTouchPos;
    engine::Vector3 touchPos;

    // Wraps once below -360 or above 360, then takes 360 off above 180, then clamps.
    static float ClampAngle(float angle, float min, float max);
    // The rotation (about z only) that takes the direction pivot - from to
    // pivot - to; none when either point sits on the pivot.
    static engine::Quaternion TurnAbout(engine::Vector3 pivot, engine::Vector3 from, engine::Vector3 to);

    // Stops camera panning and records the start of the drag.
    void OnMouseDown() override;
    // One step of the turn.
    void OnMouseDrag() override;
    // Gives panning back where the location allows it.
    void OnMouseUp() override;

protected:
    // The pointer in world space at the depth of `at`.
    engine::Vector3 PointerAt(const engine::Transform* at) const;
    // Turns `tf` by the finger's move since lastPos and applies the limit;
    // lastPos takes the new point.
    void TurnStep(engine::Transform* tf, bool reversed);
};
