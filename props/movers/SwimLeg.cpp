/*
 * Builds the two tweens of a swimming fish, a timed move to a point and an endless bob. Each
 * replaces the tween in the caller's variable, so the caller keeps control of stopping it.
 */
#include "props/movers/SwimLeg.h"

#include <cmath>
#include <string>

#include "engine/tween/Ease.h"
#include "engine/tween/Shortcuts.h"

namespace movers {

namespace {
constexpr float kFallbackSpeed = 2;
}  // namespace

float StartSwimLeg(engine::Transform* t, engine::Vector3 to, float speed, engine::Tween& moveTween) {
    moveTween.Kill();
    // Written as a negation so that NaN fails too. The speed is a divisor below, and an infinite
    // one would make the leg take no time.
    if (!(speed > 0) || !std::isfinite(speed)) {
        engine::LogWarning(t->gameObject()->name() + ": a swim speed must be above 0; using " +
                           std::to_string(kFallbackSpeed));
        speed = kFallbackSpeed;
    }
    const engine::Vector3 from = t->localPosition();
    // z is left out of the distance but still moves to to.z. An offset of 3 and 4 is 5 units, or
    // 2.5 s at speed 2.
    const float distance = std::hypot(to.x - from.x, to.y - from.y);
    const float seconds = distance / speed;
    // The easing makes the given speed the leg's average; the fish is slower at both ends and
    // faster midway.
    moveTween = engine::tween::LocalMove(t, to, seconds).SetEase(engine::Ease::InOutSine);
    return seconds;
}

void StartBob(engine::Transform* t, float height, float minSeconds, float maxSeconds, engine::Tween& idleTween) {
    idleTween.Kill();
    // Measured from the present height, so the leg should have ended before the bob starts.
    const float y = t->localPosition().y + height;
    // The time is drawn once per bob, so up and down last equally long.
    idleTween = engine::tween::LocalMoveY(t, y, engine::Random::Range(minSeconds, maxSeconds))
                    .SetEase(engine::Ease::InOutSine)
                    .SetLoops(-1, engine::LoopType::Yoyo)
                    .SetRandomDelay(0, kBobDelayMax);
}

}  // namespace movers
