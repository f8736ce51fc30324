// State of one tween or sequence. The tween manager (or the sequence a tween
// was added to) owns it; game code holds Tween and Sequence handles instead.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType { Restart, Yoyo, Incremental };

namespace detail {

class SequenceCore;

// Shared so a callback that replaces itself (or kills its tween) while it runs stays alive.
using TweenCallback = std::shared_ptr<const std::function<void()>>;

enum class CallbackKind { Start, Update, StepComplete, Complete, Kill };

// Where the playhead stands: loop index, seconds into that loop, and whether it
// is past the end of the last loop (the only way to tell start from end at zero duration).
struct Playhead {
    int loop = 0;
    double pos = 0;
    bool done = false;
    bool operator==(const Playhead&) const = default;
};

class TweenCore {
public:
    TweenCore() = default;
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // ---- settings ----
    void SetDuration(float seconds);
    void SetEase(Ease ease) { ease_ = ease; }
    void SetDelay(float seconds);
    void SetLoops(int loops, LoopType type);
    void SetRelative(bool relative) { relative_ = relative; }
    void SetAutoKill(bool autoKill);
    void SetFixedUpdate(bool fixed);
    void SetTarget(Ref<GameObject> target);
    void SetCallback(CallbackKind kind, std::function<void()> fn);
    // The target jumps to the given value now; the end becomes the value it had.
    virtual void ApplyFrom(bool relative);

    // ---- control, as called through a handle ----
    void Complete();
    void Kill(bool complete);
    void Restart(bool includeDelay);
    void Rewind(bool includeDelay);
    void Play();
    void Pause();
    void PlayForward();
    void PlayBackwards();

    // ---- manager ----
    // One advance of a top-level tween by dt seconds.
    void Advance(float dt);
    // Killed because its target is gone: no callbacks at all.
    void KillSilently() { KillInternal(false); }
    // Marks it (and anything nested) dead; OnKill fires when asked.
    void KillInternal(bool fireCallbacks);
    long long createdFrame = 0;
    long long createdFixedStep = 0;

    // ---- queries ----
    bool killed() const { return killed_; }
    bool IsActive() const { return !killed_ && TargetsAlive(); }
    bool IsPlaying() const;
    bool IsComplete() const { return !killed_ && completed_; }
    bool fixedUpdate() const { return fixed_; }
    // Bumped whenever any tween is set to fixed-step updates.
    static std::uint64_t fixedMarks() { return fixedMarks_; }
    bool started() const { return started_; }
    int loops() const { return loops_; }
    LoopType loopType() const { return loopType_; }
    float delay() const { return delay_; }
    float Elapsed(bool includeLoops) const;
    float ElapsedPercentage(bool includeLoops) const;
    float Duration(bool includeLoops) const;
    int CompletedLoops() const;
    // Delay plus every loop; an endless tween counts one loop (as placed in a sequence).
    double FullDuration() const { return delay_ + duration_ * (loops_ < 0 ? 1 : loops_); }
    Ref<GameObject> target() const { return target_; }
    // True when no target was given or it still exists; a sequence also asks its nested tweens.
    virtual bool TargetsAlive() const;
    virtual bool Refers(const GameObject* obj) const;
    virtual bool IsSequence() const { return false; }

    // ---- nesting ----
    SequenceCore* parent() const { return parent_; }
    bool nested() const { return parent_ != nullptr; }
    void SetParent(SequenceCore* parent) { parent_ = parent; }
    // Moves a nested tween to `local` seconds of its own timeline (delay included); negative
    // means before its start. `jump` renders without callbacks.
    void SeekLocal(double local, bool jump);

protected:
    // Captures start values (first advance after the delay).
    virtual void Startup() = 0;
    virtual void RenderAt(Playhead head, bool jump) = 0;
    // The start state, without callbacks (Restart, Rewind, a sequence passing back over it).
    virtual void RenderStart() = 0;
    // Sequences render every loop boundary they cross so nested callbacks stay in order.
    virtual bool NeedsBoundaryRenders() const { return false; }
    virtual void OnLoopEntered(bool /*forward*/) {}
    virtual void OnKilled(bool /*fireCallbacks*/) {}

    bool Fire(const TweenCallback& cb);  // false when the callback killed or changed the tween
    bool Busy() const { return busy_ > 0; }

    float duration_ = 0;
    float delay_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = Ease::OutQuad;
    bool relative_ = false;
    bool autoKill_ = true;
    bool fixed_ = false;
    Ref<GameObject> target_;
    bool hasTarget_ = false;
    int busy_ = 0;

private:
    bool CanControl(const char* what);
    void EnsureStarted();
    void ResetToStart();
    void Finish();
    Playhead Locate(double t) const;
    Playhead EndHead() const { return {(loops_ < 1 ? 1 : loops_) - 1, duration_, true}; }
    double HeadTime() const { return head_.loop * static_cast<double>(duration_) + head_.pos; }
    int Seek(Playhead target, bool jump);
    bool MoveTo(Playhead target, bool jump, bool callbacks, bool* finished);

    TweenCallback onStart_, onUpdate_, onStepComplete_, onComplete_, onKill_;
    SequenceCore* parent_ = nullptr;  // the owner; outlives this
    Playhead head_;
    float delayElapsed_ = 0;
    unsigned version_ = 0;  // bumped by every control call, so callbacks can tell they changed things
    bool started_ = false;
    bool rendered_ = false;
    bool onStartFired_ = false;
    bool playing_ = true;
    bool backwards_ = false;
    bool completed_ = false;
    bool killed_ = false;
    static inline std::uint64_t fixedMarks_ = 0;
};

// A value read and written through a getter and setter. Instantiated for
// float, Vector2, Vector3 and Color.
template <class T>
class ValueCore final : public TweenCore {
public:
    ValueCore(std::function<T()> getter, std::function<void(T)> setter, T endValue, float duration);
    void ApplyFrom(bool relative) override;
    // Euler angles: each axis takes the shorter way round.
    void SetShortestAngles(bool on) { shortest_ = on; }
    // Replaces the from/to blend: value = start + shape(eased fraction), for punch and shake.
    void SetShape(std::function<T(float)> shape) { shape_ = std::move(shape); }

protected:
    void Startup() override;
    void RenderAt(Playhead head, bool jump) override;
    void RenderStart() override;

private:
    std::function<T()> getter_;
    std::function<void(T)> setter_;
    std::function<T(float)> shape_;
    T given_;
    T start_{};
    T end_{};
    T change_{};
    bool from_ = false;
    bool shortest_ = false;
};

class SequenceCore final : public TweenCore {
public:
    SequenceCore() = default;
    bool Insert(double at, const std::shared_ptr<TweenCore>& child, const char* what);
    bool Append(const std::shared_ptr<TweenCore>& child);
    bool Join(const std::shared_ptr<TweenCore>& child);
    bool Prepend(const std::shared_ptr<TweenCore>& child);
    void AppendInterval(float seconds);
    void PrependInterval(float seconds);
    void InsertCallback(double at, std::function<void()> fn);
    void AppendCallback(std::function<void()> fn) { InsertCallback(duration_, std::move(fn)); }

    void ApplyFrom(bool relative) override;
    bool TargetsAlive() const override;
    bool Refers(const GameObject* obj) const override;
    bool IsSequence() const override { return true; }

protected:
    void Startup() override;
    void RenderAt(Playhead head, bool jump) override;
    void RenderStart() override;
    bool NeedsBoundaryRenders() const override { return true; }
    void OnLoopEntered(bool forward) override;
    void OnKilled(bool fireCallbacks) override;

private:
    struct Item {
        double at = 0;
        std::shared_ptr<TweenCore> core;  // none for a callback
        TweenCallback callback;
    };
    bool CanAdd(const char* what) const;
    bool Accept(const std::shared_ptr<TweenCore>& child, const char* what);
    void Shift(double by);
    void RenderTo(double to, bool jump);

    std::vector<Item> items_;
    double lastStart_ = 0;
    double lastPos_ = 0;
    bool fresh_ = true;  // callbacks at the very start of a loop are still due
};

}  // namespace detail
}  // namespace engine
