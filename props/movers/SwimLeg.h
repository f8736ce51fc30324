// The legs of a fish's swim, shared by the draggable and the swimming fish:
// a move to the next point, then a bob on the spot while it rests.
#pragma once

#include "engine/core/Core.h"
#include "engine/tween/Tween.h"

namespace movers {

// Seconds between legs, both ends included.
inline constexpr float kRestMin = 3.0f, kRestMax = 8.0f;
// The bob waits up to this long before it starts.
inline constexpr float kBobDelayMax = 0.3f;

// Kills the tween in `moveTween` and moves the transform in local space to
// `to` at `speed` units a second (distance in x and y); returns the seconds it takes.
float StartSwimLeg(engine::Transform* t, engine::Vector3 to, float speed, engine::Tween& moveTween);

// Kills the tween in `idleTween` and bobs the local y up by `height` and back
// without end, each way a random `minSeconds` to `maxSeconds`.
void StartBob(engine::Transform* t, float height, float minSeconds, float maxSeconds, engine::Tween& idleTween);

}  // namespace movers
