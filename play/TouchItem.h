// The base of everything a finger can hold. Items never listen for touches
// themselves: the scene-wide TouchFrame picks them, drives them while held
// and releases them.
#pragma once

#include "engine/asset/Registry.h"
#include "engine/core/Core.h"
#include "engine/physics/Collider.h"

class DragMoveCam;

class TouchItem : public engine::Component {
public:
    // The item's own collider, picked by touches and measured by drop tests;
    // found on the object on first use (This_Coll()).
    engine::Ref<engine::Collider> this_Coll;
    // New touches may take the item.
    bool canTouch = true;
    // The finger holding the item; negative while free.
    int FingerID = -1;
    // The finger drags the item; when false the touch also pans the camera.
    bool canMove = false;
    bool touchOn = false;
    bool ignoreUI = false;
    // The latest UI test; a held item with it set is not driven.
    bool hitUI = false;
    // Scene-wired calls run before listeners added at run time.
    engine::SceneEvent<> MyOnTouchDown;
    engine::SceneEvent<> MyOnTouchClick;
    engine::SceneEvent<> MyOnTouchUp;
    // Added to the finger's world point while dragging.
    engine::Vector3 offset;
    // The finger's world x and y at the press, with the item's own z then.
    engine::Vector3 startTouchPos_W;
    // The finger's world x and y in the latest frame, with the dispatcher's z.
    engine::Vector3 touchPos_W;
    // The finger's screen position in the latest frame.
    engine::Vector2 touchPos;
    // The item's edge scroll, found on the object on first use; may be absent.
    engine::Ref<::DragMoveCam> DragMoveCam;

    engine::Collider* This_Coll();
    ::DragMoveCam* This_DragMoveCam();

    // Follows the finger and scrolls the camera near the screen edges.
    virtual void DragMove();
    // Dragged items lie at depth -6.
    virtual void SetPosition(engine::Vector3 posW);
    // Once per frame while held, after the drag.
    virtual void OnTouchDrag() {}
    virtual void SetCanDrag(bool canDrag) { canTouch = canDrag; }
    // Whether the interface covers the item's touch at touchPos; interface
    // named "IgnoreUI" does not count.
    virtual bool IsHitUI();

    void OnDestroy() override;
};

// Kept for scene data that names it; nothing drives it.
class FingerItem : public engine::Component {
public:
    int FingerID = 0;
    engine::SceneEvent<> BeginEvent;
    engine::SceneEvent<> EndedEvent;
    bool FingerLeave = false;
};
