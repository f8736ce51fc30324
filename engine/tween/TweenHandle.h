// Handles to tweens and sequences. A handle is a small copyable value; the
// tween itself belongs to the tween manager. A default handle is none, and a
// handle to a killed tween (or one whose target is gone) is inert: queries
// read false or 0 and calls do nothing.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class Tween;
class Sequence;

namespace detail {

// The operations shared by Tween and Sequence; setters chain and return the handle's own type.
template <class Self>
class TweenApi {
public:
    // Not killed, and its target (if it has one) still exists.
    bool IsActive() const {
        auto c = core_.lock();
        return c && c->IsActive();
    }
    // Active, not paused and not finished; true during the delay.
    bool IsPlaying() const {
        auto c = Live();
        return c && c->IsPlaying();
    }
    // At the end of all loops (only visible with SetAutoKill(false)).
    bool IsComplete() const {
        auto c = Live();
        return c && c->IsComplete();
    }
    // Seconds played, delay excluded; with loops, the time of every loop so far.
    float Elapsed(bool includeLoops = true) const {
        auto c = Live();
        return c ? c->Elapsed(includeLoops) : 0.0f;
    }
    // 0..1 of all loops (of the current loop for an endless tween, or without includeLoops).
    float ElapsedPercentage(bool includeLoops = true) const {
        auto c = Live();
        return c ? c->ElapsedPercentage(includeLoops) : 0.0f;
    }
    // One loop, or all of them (infinity when endless); the delay is not counted.
    float Duration(bool includeLoops = true) const {
        auto c = Live();
        return c ? c->Duration(includeLoops) : 0.0f;
    }
    int CompletedLoops() const {
        auto c = Live();
        return c ? c->CompletedLoops() : 0;
    }
    Ref<GameObject> target() const {
        auto c = Live();
        return c ? c->target() : Ref<GameObject>{};
    }

    // Never runs OnComplete; Kill(true) completes first, then kills. OnKill fires either way.
    void Kill(bool complete = false) {
        if (auto c = Live()) c->Kill(complete);
    }
    // Jumps to the end of all loops, fires OnComplete, then auto-kills. Ignored when endless.
    void Complete() {
        if (auto c = Live()) c->Complete();
    }
    void Pause() {
        if (auto c = Live()) c->Pause();
    }
    void Play() {
        if (auto c = Live()) c->Play();
    }
    // Back to the start values and playing forward; the delay runs again unless excluded.
    void Restart(bool includeDelay = true) {
        if (auto c = Live()) c->Restart(includeDelay);
    }
    // Back to the start values, paused; the delay runs again on Play unless excluded.
    void Rewind(bool includeDelay = true) {
        if (auto c = Live()) c->Rewind(includeDelay);
    }
    void PlayForward() {
        if (auto c = Live()) c->PlayForward();
    }
    // Plays back towards the start and pauses there; no OnComplete.
    void PlayBackwards() {
        if (auto c = Live()) c->PlayBackwards();
    }

    // Settings. Timing settings belong before the first advance.
    Self& SetAutoKill(bool autoKill) { return With([&](TweenCore& c) { c.SetAutoKill(autoKill); }); }
    // Sequences play their own time linearly and ignore it.
    Self& SetEase(Ease ease) { return With([&](TweenCore& c) { c.SetEase(ease); }); }
    Self& SetDelay(float seconds) { return With([&](TweenCore& c) { c.SetDelay(seconds); }); }
    // A delay drawn from the shared random generator, both ends included.
    Self& SetRandomDelay(float minSeconds, float maxSeconds);
    // A count, or -1 for endless; 0 means once.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        return With([&](TweenCore& c) { c.SetLoops(loops, type); });
    }
    // The end value is an offset from the start value captured at the first advance.
    Self& SetRelative(bool relative = true) { return With([&](TweenCore& c) { c.SetRelative(relative); }); }
    // The target jumps to the tween's value now; the end becomes the value it had
    // (offset from it when relative). Call it right after creating the tween.
    Self& From(bool relative = false) { return With([&](TweenCore& c) { c.ApplyFrom(relative); }); }
    // true: advances only in fixed steps, by the fixed delta.
    Self& SetUpdate(bool fixedUpdate) { return With([&](TweenCore& c) { c.SetFixedUpdate(fixedUpdate); }); }
    // Liveness and KillAll key: the tween dies silently once this object is destroyed.
    Self& SetTarget(Ref<GameObject> target) { return With([&](TweenCore& c) { c.SetTarget(target); }); }

    // Callbacks run inside the tween update. Setting one replaces the previous one.
    // OnStart: the first time it plays, after the delay (again after Restart or Rewind).
    Self& OnStart(std::function<void()> fn) { return Callback(CallbackKind::Start, std::move(fn)); }
    // After every applied step.
    Self& OnUpdate(std::function<void()> fn) { return Callback(CallbackKind::Update, std::move(fn)); }
    // At the end of each loop.
    Self& OnStepComplete(std::function<void()> fn) { return Callback(CallbackKind::StepComplete, std::move(fn)); }
    // At the end of all loops, or on Complete(); never on a plain Kill().
    Self& OnComplete(std::function<void()> fn) { return Callback(CallbackKind::Complete, std::move(fn)); }
    // On Kill and after an auto-kill; not when the target's destruction removed it.
    Self& OnKill(std::function<void()> fn) { return Callback(CallbackKind::Kill, std::move(fn)); }

    // Makes this handle none; the tween itself keeps running.
    void Reset() { core_.reset(); }
    // Same tween (two none handles are equal).
    bool operator==(const TweenApi& o) const { return core_.lock() == o.core_.lock(); }

protected:
    TweenApi() = default;
    explicit TweenApi(std::weak_ptr<TweenCore> core) : core_(std::move(core)) {}
    std::shared_ptr<TweenCore> Live() const {
        auto c = core_.lock();
        return c && !c->killed() ? c : nullptr;
    }
    template <class F>
    Self& With(F&& f) {
        if (auto c = Live()) f(*c);
        return static_cast<Self&>(*this);
    }
    Self& Callback(CallbackKind kind, std::function<void()> fn) {
        return With([&](TweenCore& c) { c.SetCallback(kind, std::move(fn)); });
    }

    std::weak_ptr<TweenCore> core_;
    friend class engine::Sequence;
};

float RandomDelay(float minSeconds, float maxSeconds);

template <class Self>
Self& TweenApi<Self>::SetRandomDelay(float minSeconds, float maxSeconds) {
    return With([&](TweenCore& c) { c.SetDelay(RandomDelay(minSeconds, maxSeconds)); });
}

}  // namespace detail

class Tween : public detail::TweenApi<Tween> {
public:
    Tween() = default;
    explicit Tween(std::weak_ptr<detail::TweenCore> core) : TweenApi(std::move(core)) {}
};

// A timeline of tweens, intervals and callbacks. Build it before its first
// advance (the next frame); tweens added to it stop advancing on their own and
// can no longer be controlled one by one. Callbacks inside it fire as the play
// passes them, in either direction; Complete jumps over them. The whole sequence
// dies silently once any nested tween's target is destroyed.
class Sequence : public detail::TweenApi<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(std::weak_ptr<detail::TweenCore> core) : TweenApi(std::move(core)) {}
    // A plain handle to the same sequence, to keep in a Tween field.
    operator Tween() const { return Tween(core_); }

    // At the current end.
    Sequence& Append(const Tween& t);
    // At the start of the tween added last.
    Sequence& Join(const Tween& t);
    Sequence& Insert(float at, const Tween& t);
    // At the start, pushing everything else later.
    Sequence& Prepend(const Tween& t);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float at, std::function<void()> fn);

private:
    // The sequence core, or none when the handle is inert.
    std::shared_ptr<detail::SequenceCore> Seq() const;
};

}  // namespace engine
