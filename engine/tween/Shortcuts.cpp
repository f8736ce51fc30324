/*
 * Turns calls such as Move or PunchScale into value cores, each a getter, a setter, an end value
 * and a duration, and hands them to the tween manager. A transform shortcut goes through
 * TransformValue and MakeValue, which check the input and build the core, and then through Made,
 * which registers it and wraps a weak reference in the handle. Angle mode and shape are set
 * between those two steps, so a core is fully set up before the manager sees it. A failed check
 * logs, yields a null core and ends as an empty handle, so callers get a Tween either way.
 */
#include "engine/tween/Shortcuts.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {

// Checked before anything reaches for TweenManager::Get(). The factories pass their own name as
// what, so the log shows which call came too early or too late.
bool HaveEngine(const char* what) {
    if (Engine::HasCurrent()) return true;
    LogError(std::string(what) + ": no engine is running; no tween made");
    return false;
}

// Gives the manager the strong reference and keeps only a weak one for the handle, so holding a
// handle does not keep a tween alive. The weak pointer must be taken before the move, which leaves
// base empty.
template <class Core>
std::weak_ptr<detail::TweenCore> Register(std::shared_ptr<Core> core) {
    std::shared_ptr<detail::TweenCore> base = std::move(core);
    std::weak_ptr<detail::TweenCore> weak = base;
    TweenManager::Get().Add(std::move(base));
    return weak;
}

// Returns the core unregistered so that the caller can still set angle mode or shape on it; it
// does not run until it is passed to Made. Null means the reason has already been logged.
template <class T>
std::shared_ptr<detail::ValueCore<T>> MakeValue(const char* what, std::function<T()> getter,
                                                std::function<void(T)> setter, T endValue, float duration,
                                                Ref<GameObject> target) {
    if (!HaveEngine(what)) return nullptr;
    // Calling an empty std::function throws, so it is refused here rather than in the middle of a
    // frame. This sees only the outermost function: a lambda wrapped round an empty one passes.
    if (!getter || !setter) {
        LogWarning(std::string(what) + ": the getter or setter is empty; no tween made");
        return nullptr;
    }
    auto core = std::make_shared<detail::ValueCore<T>>(std::move(getter), std::move(setter), endValue, duration);
    core->SetTarget(target);
    return core;
}

// Null once the object is gone; the accessors below test for that on each call.
Transform* Resolve(const Ref<GameObject>& go) {
    GameObject* o = go.Get();
    return o ? o->transform() : nullptr;
}

// A tween on a transform property. The accessors resolve the object on every call,
// so a tween completed or rewound after its object went can never touch freed memory.
template <class T, class Get, class Set>
std::shared_ptr<detail::ValueCore<T>> TransformValue(const char* what, Transform* t, T to, float duration, Get get,
                                                     Set set) {
    // Must come before t->gameObject() below, which would dereference the null pointer.
    if (!t) {
        LogWarning(std::string(what) + ": no transform; no tween made");
        return nullptr;
    }
    Ref<GameObject> go(t->gameObject());
    return MakeValue<T>(
        what,
        [go, get]() -> T {
            Transform* x = Resolve(go);
            // With the object gone the getter gives a zero value and the setter drops the write,
            // so neither needs to report anything.
            return x ? get(*x) : T{};
        },
        [go, set](T v) {
            if (Transform* x = Resolve(go)) set(*x, v);
        },
        to, duration, go);
}

// The last step of a factory: a null core becomes an empty handle without a second log entry.
template <class Core>
Tween Made(std::shared_ptr<Core> core) {
    return core ? Tween(Register(std::move(core))) : Tween{};
}

// Free functions of one common signature, so that a property can be passed as a pair of template
// arguments to AxisTween and VectorValue.
Vector3 GetPosition(Transform& x) { return x.position(); }
void SetPosition(Transform& x, Vector3 v) { x.SetPosition(v); }
Vector3 GetLocalPosition(Transform& x) { return x.localPosition(); }
void SetLocalPosition(Transform& x, Vector3 v) { x.SetLocalPosition(v); }
Vector3 GetLocalScale(Transform& x) { return x.localScale(); }
void SetLocalScale(Transform& x, Vector3 v) { x.SetLocalScale(v); }
Vector3 GetLocalEuler(Transform& x) { return x.localEulerAngles(); }
void SetLocalEuler(Transform& x, Vector3 v) { x.SetLocalEulerAngles(v); }

// One axis of a vector property.
template <Vector3 (*Get)(Transform&), void (*Set)(Transform&, Vector3)>
Tween AxisTween(const char* what, Transform* t, int axis, float to, float duration) {
    return Made(TransformValue<float>(
        what, t, to, duration, [axis](Transform& x) { return Get(x)[axis]; },
        [axis](Transform& x, float v) {
            // Rereads the whole vector at each step and replaces one component, so tweens on
            // different axes can run together. With the position at (1, 5, 0), a MoveX step to 2
            // writes (2, 5, 0), and if MoveY has meanwhile made y 6, the next step keeps the 6.
            Vector3 p = Get(x);
            p[axis] = v;
            Set(x, p);
        }));
}

// Hands back the core instead of a Tween because LocalRotate, punch and shake still have to
// configure it.
template <Vector3 (*Get)(Transform&), void (*Set)(Transform&, Vector3)>
std::shared_ptr<detail::ValueCore<Vector3>> VectorValue(const char* what, Transform* t, Vector3 to, float duration) {
    return TransformValue<Vector3>(what, t, to, duration, Get, Set);
}

Tween AnchorAxis(const char* what, Transform* t, int axis, float to, float duration) {
    // Only a missing rect is handled here; a null transform falls through to TransformValue, which
    // logs it.
    if (t && !t->rect()) {
        LogWarning(std::string(what) + ": '" + t->gameObject()->name() + "' has no rect; no tween made");
        return {};
    }
    return Made(TransformValue<float>(
        what, t, to, duration,
        [axis](Transform& x) {
            // The rect is looked up again on each call, as it may have gone since the tween was
            // made. Axis 0 is x and any other value is y.
            if (!x.rect()) return 0.0f;
            return axis == 0 ? x.rect()->anchoredPosition.x : x.rect()->anchoredPosition.y;
        },
        [axis](Transform& x, float v) {
            if (!x.rect()) return;
            (axis == 0 ? x.rect()->anchoredPosition.x : x.rect()->anchoredPosition.y) = v;
        }));
}

// Returns the offset from the start value as a function of the fraction u. Each swing is half a
// sine wave, so neighbouring swings meet at zero without a jump. Vibrato 10 over 0.5 s gives 5
// swings; at u = 0.3 the phase is 1.5, so k is 1, the amplitude 4/5 and the sine 1, and the offset
// is -0.8 * elasticity * punch.
std::function<Vector3(float)> PunchShape(Vector3 punch, float duration, int vibrato, float elasticity) {
    // A negative vibrato counts as 0, and the floor of 2 leaves at least one swing forth and one
    // back however short the duration.
    const int swings = std::max(2, static_cast<int>(std::lround(std::max(0, vibrato) * duration)));
    const float back = std::clamp(elasticity, 0.0f, 1.0f);
    return [=](float u) -> Vector3 {
        // Exact zero at both ends, since the float sine of pi is not quite zero and would leave
        // the property slightly off its start.
        if (u <= 0 || u >= 1) return {};
        float phase = u * static_cast<float>(swings);
        int k = std::min(static_cast<int>(phase), swings - 1);
        float amplitude = static_cast<float>(swings - k) / static_cast<float>(swings);
        float side = k % 2 == 0 ? 1.0f : -back;
        return punch * (side * amplitude * std::sin(kPi * (phase - static_cast<float>(k))));
    };
}

// Draws all the random points once, up front, so the returned function gives the same path each
// time it is evaluated. The first and last points are never assigned and stay zero, which makes
// the path start and end on the start value.
std::function<Vector3(float)> ShakeShape(float duration, Vector3 strength, int vibrato, float randomness,
                                         bool snapping, bool fadeOut) {
    // With fewer than 2 segments there would be no point between the two zero ends and the shake
    // would not move at all.
    const int segments = std::max(2, static_cast<int>(std::lround(std::max(0, vibrato) * duration)));
    randomness = std::clamp(randomness, 0.0f, 180.0f);
    std::vector<Vector3> points(static_cast<std::size_t>(segments) + 1);
    float angle = Random::Range(0.0f, 360.0f);
    for (int i = 1; i < segments; ++i) {
        // Half a turn plus a random deviation: from 30 degrees with randomness 90 the next jolt
        // points somewhere between 120 and 300. Randomness 0 shakes to and fro along one line.
        if (i > 1) angle += 180 + Random::Range(-randomness, randomness);
        // With 5 segments the fading amplitudes are 4/5, 3/5, 2/5 and 1/5. Without fading they
        // stay 1 and only the last segment returns to zero.
        float amplitude = fadeOut ? static_cast<float>(segments - i) / static_cast<float>(segments) : 1.0f;
        float rad = angle * kDeg2Rad;
        // The angle drives x and y only; z gets its own independent draw.
        Vector3 p{std::cos(rad) * strength.x, std::sin(rad) * strength.y, Random::Range(-1.0f, 1.0f) * strength.z};
        points[static_cast<std::size_t>(i)] = p * amplitude;
    }
    return [points = std::move(points), segments, snapping](float u) -> Vector3 {
        if (u <= 0 || u >= 1) return {};
        float s = u * static_cast<float>(segments);
        // The cap matters when u lies just below 1 and the product rounds up to segments:
        // points[at + 1] would then be read past the end. For u = 0.5 and 5 segments, s is 2.5 and
        // the result lies halfway between points 2 and 3.
        int i = std::min(static_cast<int>(s), segments - 1);
        auto at = static_cast<std::size_t>(i);
        Vector3 p = Vector3::LerpUnclamped(points[at], points[at + 1], s - static_cast<float>(i));
        // Whole units all the way, so a shake from a whole position stays on whole positions.
        if (snapping) p = {std::round(p.x), std::round(p.y), std::round(p.z)};
        return p;
    };
}

// The shape goes in before Made, so the core is never registered without it.
Tween Shaped(std::shared_ptr<detail::ValueCore<Vector3>> core, std::function<Vector3(float)> shape) {
    if (!core) return {};
    core->SetShape(std::move(shape));
    return Made(std::move(core));
}

}  // namespace

namespace detail {

// The header only declares this template, so the body can stay here, out of sight of the callers
// of tween::To.
template <TweenValue T>
Tween MakeTo(std::function<T()> getter, std::function<void(T)> setter, T endValue, float duration,
             Ref<GameObject> target) {
    return Made(MakeValue<T>("tween::To", std::move(getter), std::move(setter), endValue, duration, target));
}

// One instantiation for each type TweenValue admits. A type added to the concept needs its line
// here too, or calls with it fail to link.
template Tween MakeTo<float>(std::function<float()>, std::function<void(float)>, float, float, Ref<GameObject>);
template Tween MakeTo<Vector2>(std::function<Vector2()>, std::function<void(Vector2)>, Vector2, float,
                               Ref<GameObject>);
template Tween MakeTo<Vector3>(std::function<Vector3()>, std::function<void(Vector3)>, Vector3, float,
                               Ref<GameObject>);
template Tween MakeTo<Color>(std::function<Color()>, std::function<void(Color)>, Color, float, Ref<GameObject>);

}  // namespace detail

namespace tween {

Tween Virtual(float from, float to, float duration, std::function<void(float)> onValue) {
    if (!onValue) {
        LogWarning("tween::Virtual: the callback is empty; no tween made");
        return {};
    }
    // The tween needs a property to read and write, and this shared float stands in for it. It
    // holds from until the first step, so the start value captured later is the right one.
    auto value = std::make_shared<float>(from);
    return Made(MakeValue<float>(
        "tween::Virtual", [value] { return *value; },
        [value, onValue = std::move(onValue)](float v) {
            *value = v;
            // Called after the store, so the getter already agrees with the value the callback
            // receives.
            onValue(v);
        },
        to, duration, {}));
}

Tween Alpha(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha, float duration,
            Ref<GameObject> target) {
    // Needed although MakeValue checks as well: the lambdas below are never empty themselves, so
    // its check could not notice an empty function inside them.
    if (!getter || !setter) {
        LogWarning("tween::Alpha: the getter or setter is empty; no tween made");
        return {};
    }
    return Made(MakeValue<float>(
        "tween::Alpha", [getter] { return getter().a; },
        [getter, setter](float a) {
            // Reads the current colour at each step, so changes made to RGB while the fade runs
            // are kept.
            Color c = getter();
            c.a = a;
            setter(c);
        },
        endAlpha, duration, target));
}

Tween ColorRgb(std::function<Color()> getter, std::function<void(Color)> setter, Color endColor, float duration,
               Ref<GameObject> target) {
    if (!getter || !setter) {
        LogWarning("tween::ColorRgb: the getter or setter is empty; no tween made");
        return {};
    }
    return Made(MakeValue<Color>(
        "tween::ColorRgb", getter,
        [getter, setter](Color c) {
            // The tween interpolates all four channels, but alpha is replaced by the current one
            // before the write, so the alpha of endColor has no effect.
            c.a = getter().a;
            setter(c);
        },
        endColor, duration, target));
}

Tween Move(Transform* t, Vector3 to, float duration) {
    return Made(VectorValue<GetPosition, SetPosition>("tween::Move", t, to, duration));
}
Tween MoveX(Transform* t, float to, float duration) {
    return AxisTween<GetPosition, SetPosition>("tween::MoveX", t, 0, to, duration);
}
Tween MoveY(Transform* t, float to, float duration) {
    return AxisTween<GetPosition, SetPosition>("tween::MoveY", t, 1, to, duration);
}
Tween MoveZ(Transform* t, float to, float duration) {
    return AxisTween<GetPosition, SetPosition>("tween::MoveZ", t, 2, to, duration);
}

Tween LocalMove(Transform* t, Vector3 to, float duration) {
    return Made(VectorValue<GetLocalPosition, SetLocalPosition>("tween::LocalMove", t, to, duration));
}
Tween LocalMoveX(Transform* t, float to, float duration) {
    return AxisTween<GetLocalPosition, SetLocalPosition>("tween::LocalMoveX", t, 0, to, duration);
}
Tween LocalMoveY(Transform* t, float to, float duration) {
    return AxisTween<GetLocalPosition, SetLocalPosition>("tween::LocalMoveY", t, 1, to, duration);
}
Tween LocalMoveZ(Transform* t, float to, float duration) {
    return AxisTween<GetLocalPosition, SetLocalPosition>("tween::LocalMoveZ", t, 2, to, duration);
}

// Moves both axes with one core; the rect checks follow AnchorAxis.
Tween AnchorPos(Transform* t, Vector2 to, float duration) {
    if (t && !t->rect()) {
        LogWarning("tween::AnchorPos: '" + t->gameObject()->name() + "' has no rect; no tween made");
        return {};
    }
    return Made(TransformValue<Vector2>(
        "tween::AnchorPos", t, to, duration,
        [](Transform& x) { return x.rect() ? x.rect()->anchoredPosition : Vector2{}; },
        [](Transform& x, Vector2 v) {
            if (x.rect()) x.rect()->anchoredPosition = v;
        }));
}
Tween AnchorPosX(Transform* t, float to, float duration) { return AnchorAxis("tween::AnchorPosX", t, 0, to, duration); }
Tween AnchorPosY(Transform* t, float to, float duration) { return AnchorAxis("tween::AnchorPosY", t, 1, to, duration); }

Tween Rotate(Transform* t, Vector3 euler, float duration, RotateMode mode) {
    auto core = TransformValue<Vector3>(
        "tween::Rotate", t, euler, duration, [](Transform& x) { return x.eulerAngles(); },
        [](Transform& x, Vector3 v) { x.SetEulerAngles(v); });
    // Must be set before Made. From 350 to 10 degrees, Shortest turns 20 forward where Plain turns
    // 340 back.
    if (core) core->SetShortestAngles(mode == RotateMode::Shortest);
    return Made(std::move(core));
}

Tween LocalRotate(Transform* t, Vector3 euler, float duration, RotateMode mode) {
    auto core = VectorValue<GetLocalEuler, SetLocalEuler>("tween::LocalRotate", t, euler, duration);
    if (core) core->SetShortestAngles(mode == RotateMode::Shortest);
    return Made(std::move(core));
}

Tween Scale(Transform* t, float to, float duration) { return Scale(t, Vector3{to, to, to}, duration); }
Tween Scale(Transform* t, Vector3 to, float duration) {
    return Made(VectorValue<GetLocalScale, SetLocalScale>("tween::Scale", t, to, duration));
}
Tween ScaleX(Transform* t, float to, float duration) {
    return AxisTween<GetLocalScale, SetLocalScale>("tween::ScaleX", t, 0, to, duration);
}
Tween ScaleY(Transform* t, float to, float duration) {
    return AxisTween<GetLocalScale, SetLocalScale>("tween::ScaleY", t, 1, to, duration);
}
Tween ScaleZ(Transform* t, float to, float duration) {
    return AxisTween<GetLocalScale, SetLocalScale>("tween::ScaleZ", t, 2, to, duration);
}

// The end value passed is zero because the path comes from the shape, not from a target to reach.
// The other punches and the shakes do the same.
Tween PunchPosition(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Shaped(VectorValue<GetLocalPosition, SetLocalPosition>("tween::PunchPosition", t, {}, duration),
                  PunchShape(punch, duration, vibrato, elasticity));
}
Tween PunchScale(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Shaped(VectorValue<GetLocalScale, SetLocalScale>("tween::PunchScale", t, {}, duration),
                  PunchShape(punch, duration, vibrato, elasticity));
}
Tween PunchRotation(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Shaped(VectorValue<GetLocalEuler, SetLocalEuler>("tween::PunchRotation", t, {}, duration),
                  PunchShape(punch, duration, vibrato, elasticity));
}

Tween ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato, float randomness, bool snapping,
                    bool fadeOut) {
    auto core = VectorValue<GetLocalPosition, SetLocalPosition>("tween::ShakePosition", t, {}, duration);
    // Leaves before ShakeShape runs, so a shake that cannot be made draws nothing from the shared
    // random generator.
    if (!core) return {};
    return Shaped(std::move(core), ShakeShape(duration, strength, vibrato, randomness, snapping, fadeOut));
}
Tween ShakeRotation(Transform* t, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    auto core = VectorValue<GetLocalEuler, SetLocalEuler>("tween::ShakeRotation", t, {}, duration);
    if (!core) return {};
    return Shaped(std::move(core), ShakeShape(duration, strength, vibrato, randomness, false, fadeOut));
}
Tween ShakeScale(Transform* t, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    auto core = VectorValue<GetLocalScale, SetLocalScale>("tween::ShakeScale", t, {}, duration);
    if (!core) return {};
    return Shaped(std::move(core), ShakeShape(duration, strength, vibrato, randomness, false, fadeOut));
}

Sequence NewSequence() {
    if (!HaveEngine("tween::NewSequence")) return {};
    return Sequence(Register(std::make_shared<detail::SequenceCore>()));
}

// Silent without an engine, unlike the factories: there is no manager to ask, so the count is 0.
int KillAll(const Ref<GameObject>& target, bool complete) {
    if (!Engine::HasCurrent()) return 0;
    return TweenManager::Get().KillAll(target, complete);
}

}  // namespace tween
}  // namespace engine
