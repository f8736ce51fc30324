// Tween factories: the generic getter/setter tween, transform shortcuts,
// colour helpers, punch and shake, and sequences. Each returns a handle to a
// tween that applies nothing now and first advances in the next frame's tween
// phase, capturing its start value then (after any delay). Nothing here kills
// an earlier tween on the same property.
#pragma once

#include <concepts>
#include <functional>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

template <class T>
concept TweenValue =
    std::same_as<T, float> || std::same_as<T, Vector2> || std::same_as<T, Vector3> || std::same_as<T, Color>;

namespace detail {
template <TweenValue T>
Tween MakeTo(std::function<T()> getter, std::function<void(T)> setter, T endValue, float duration,
             Ref<GameObject> target);
}  // namespace detail

namespace tween {

// Any value through a getter and setter. `target` (optional) is the object whose
// destruction kills the tween silently and that KillAll finds it by.
template <TweenValue T>
Tween To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
         T endValue, float duration, Ref<GameObject> target = {}) {
    return detail::MakeTo<T>(std::move(getter), std::move(setter), endValue, duration, target);
}

// A float from `from` to `to`, handed to onValue at each step; touches no object.
Tween Virtual(float from, float to, float duration, std::function<void(float)> onValue);

// Colour helpers over a colour getter and setter: alpha only, or RGB keeping the current alpha.
Tween Alpha(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha, float duration,
            Ref<GameObject> target = {});
Tween ColorRgb(std::function<Color()> getter, std::function<void(Color)> setter, Color endColor, float duration,
               Ref<GameObject> target = {});

// Transform shortcuts; the transform's object is the target.
Tween Move(Transform* t, Vector3 to, float duration);
Tween MoveX(Transform* t, float to, float duration);
Tween MoveY(Transform* t, float to, float duration);
Tween MoveZ(Transform* t, float to, float duration);
Tween LocalMove(Transform* t, Vector3 to, float duration);
Tween LocalMoveX(Transform* t, float to, float duration);
Tween LocalMoveY(Transform* t, float to, float duration);
Tween LocalMoveZ(Transform* t, float to, float duration);
// The rect's anchored position; none (with a warning) on an object without a rect.
Tween AnchorPos(Transform* t, Vector2 to, float duration);
Tween AnchorPosX(Transform* t, float to, float duration);
Tween AnchorPosY(Transform* t, float to, float duration);

// Plain interpolates the Euler values as given (360 turns fully round); Shortest
// takes each axis the shorter way. Relative tweens always add as given.
enum class RotateMode { Shortest, Plain };
Tween Rotate(Transform* t, Vector3 euler, float duration, RotateMode mode = RotateMode::Shortest);
Tween LocalRotate(Transform* t, Vector3 euler, float duration, RotateMode mode = RotateMode::Shortest);

// Local scale.
Tween Scale(Transform* t, float to, float duration);
Tween Scale(Transform* t, Vector3 to, float duration);
Tween ScaleX(Transform* t, float to, float duration);
Tween ScaleY(Transform* t, float to, float duration);
Tween ScaleZ(Transform* t, float to, float duration);

// A damped oscillation about the start value that ends exactly on it: the first
// swing goes the way of `punch`, about `vibrato` swings a second, each swing back
// reaching `elasticity` (0..1) of the way forth.
Tween PunchPosition(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchScale(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchRotation(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);

// Random jolts about the start value from the shared random generator, ending on
// it: `vibrato` jolts a second, each turning up to `randomness` degrees off the
// straight reversal, scaled per axis by `strength`, shrinking to nothing when fading out.
Tween ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                    bool snapping = false, bool fadeOut = true);
Tween ShakeRotation(Transform* t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);
Tween ShakeScale(Transform* t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                 bool fadeOut = true);

// An empty sequence, registered like any tween.
Sequence NewSequence();

// Kills every tween on `target` (and sequences holding one); returns how many.
int KillAll(const Ref<GameObject>& target, bool complete = false);

}  // namespace tween
}  // namespace engine
