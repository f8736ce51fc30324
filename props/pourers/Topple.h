// A tilting pourer (a watering can, a torch) carried by a draggable item:
// while held it tilts and tells location code, through onHitIn, about every
// item of its kinds that stayed under its stream through a whole poll.
#pragma once

#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/Collider.h"
#include "engine/routine/Routine.h"
#include "engine/tween/TweenHandle.h"
#include "frame/AudioSourceItem.h"
#include "frame/CallBack.h"
#include "play/FoodEnum.h"

class Topple : public engine::Component {
public:
    // The part that tilts; optional.
    engine::Ref<engine::GameObject> dragRotateTf;
    float DragRotate_Z = 45;
    // Seconds between the two polls that must both see an item.
    float holdDuration = 0.5f;
    std::vector<FoodEnum> hitEnum{FoodEnum::water};
    CallBack<engine::Collider*> onHitIn;

    // Hides the stream, disables its reach and listens to the item on the same object.
    void Start() override;

protected:
    // Runs when a finger takes the item; the first poll happens in this frame.
    virtual void OnTouchDown();
    // Runs when the finger lets go.
    virtual void OnTouchUp();

private:
    engine::Routine Pour();

    engine::Ref<engine::GameObject> effect;
    engine::Ref<engine::Collider> toHit_Coll;
    engine::Tween rotate_Tween;
    std::vector<engine::Ref<engine::Collider>> hitColls;
    bool canAddWater = false;
    engine::Ref<AudioSourceItem> sourceItem;
    engine::Coroutine pour_;
};
