// A fish that only swims: point to point inside its pond, each leg at a
// random speed, bobbing between legs; nothing can pick it up.
#pragma once

#include "engine/core/Core.h"
#include "engine/tween/Tween.h"
#include "props/movers/Port_FishMoveRange.h"

class Port_FishMove : public engine::Component {
public:
    engine::Ref<Port_FishMoveRange> fishMoveRange;
    // Each leg's speed is drawn between x and y, world units a second.
    engine::Vector2 swimSpeed{1.5f, 2.0f};
    float idleMoveY = 0.1f;
    // Each way of the bob lasts between x and y seconds.
    engine::Vector2 idleDuration{0.7f, 1.2f};
    engine::Tween moveTween;
    engine::Tween idleTween;

    // Starts the swim anew.
    void OnEnable() override;
    // Only the bob stops; a leg under way ends where it was going.
    void OnDisable() override;

private:
    engine::Routine Swimming();
    engine::Coroutine swim_;
};
