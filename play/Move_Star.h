// Flies its object in a straight line to a target at a steady speed and
// reports the arrival once.
#pragma once

#include "engine/core/Core.h"
#include "engine/event/Event.h"

class Move_Star : public engine::Component {
public:
    // World units per second.
    float speed = 20;
    engine::Ref<engine::GameObject> target_Tf;
    float finishedDis = 0.1f;
    // Its listeners are dropped after the one raise.
    engine::Event<> onMoveFinished;
    bool canMove = true;

    void Update() override;
};
