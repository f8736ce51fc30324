/*
 * Moves tweens and sequences along their timelines and writes out the values. Advance, for a tween
 * running on its own, and SeekLocal, for one nested in a sequence, turn time into a Playhead;
 * MoveTo then renders it through Seek and fires the callbacks. ValueCore renders by easing between
 * a captured start and end, SequenceCore by handing a local time to its nested tweens. Startup
 * captures once, on the first start, and restarts reuse the result. Control calls that take effect
 * bump version_, so code that has just run a callback can tell the tween was changed and stop.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>

#include "engine/log/Log.h"
#include "engine/math/Math.h"

namespace engine::detail {

namespace {

// Frame deltas are floats summed in doubles; a tween whose time is this close
// to a loop end counts as having reached it, so a 1 s tween ends on frame 60.
constexpr double kTimeEps = 1e-6;

bool ValidSeconds(float& seconds, const char* what) {
    if (std::isfinite(seconds) && seconds >= 0) return true;
    LogWarning(std::string(what) + " " + std::to_string(seconds) + " is not a valid time; using 0");
    seconds = 0;
    return false;
}

}  // namespace

// ---- settings ----

void TweenCore::SetDuration(float seconds) {
    ValidSeconds(seconds, "Tween duration");
    duration_ = seconds;
}

void TweenCore::SetDelay(float seconds) {
    if (parent_) {
        LogWarning("SetDelay ignored: the tween is nested in a sequence");
        return;
    }
    ValidSeconds(seconds, "Tween delay");
    delay_ = seconds;
}

void TweenCore::SetLoops(int loops, LoopType type) {
    if (parent_) {
        LogWarning("SetLoops ignored: the tween is nested in a sequence");
        return;
    }
    // Leaves -1 for endless or a count of at least 1: -5 becomes -1 and 0 becomes 1. Length
    // calculations multiply by loops_ and rely on this.
    loops_ = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    loopType_ = type;
}

void TweenCore::SetAutoKill(bool autoKill) {
    if (parent_) {
        LogWarning("SetAutoKill ignored: the tween is nested in a sequence");
        return;
    }
    autoKill_ = autoKill;
}

void TweenCore::SetFixedUpdate(bool fixed) {
    if (parent_) {
        LogWarning("SetUpdate ignored: the tween is nested in a sequence");
        return;
    }
    fixed_ = fixed;
    if (fixed) ++fixedMarks_;
}

void TweenCore::SetTarget(Ref<GameObject> target) {
    target_ = target;
    // Kept apart because target_ reads as null both when none was given and once the object is
    // gone; TargetsAlive treats only the second as dead.
    hasTarget_ = static_cast<bool>(target.GetHandle());
}

void TweenCore::SetCallback(CallbackKind kind, std::function<void()> fn) {
    TweenCallback cb = fn ? std::make_shared<const std::function<void()>>(std::move(fn)) : nullptr;
    switch (kind) {
        case CallbackKind::Start: onStart_ = std::move(cb); break;
        case CallbackKind::Update: onUpdate_ = std::move(cb); break;
        case CallbackKind::StepComplete: onStepComplete_ = std::move(cb); break;
        case CallbackKind::Complete: onComplete_ = std::move(cb); break;
        case CallbackKind::Kill: onKill_ = std::move(cb); break;
    }
}

void TweenCore::ApplyFrom(bool) {}

// ---- control ----

bool TweenCore::CanControl(const char* what) {
    if (killed_) return false;
    if (parent_) {
        LogWarning(std::string(what) + " ignored: the tween is nested in a sequence; control the sequence");
        return false;
    }
    if (!TargetsAlive()) {
        KillInternal(false);
        return false;
    }
    return true;
}

// Jumps to the end of the last loop. Nested callbacks are skipped, but the tween's own fire: from
// loop 0 of 3, one update, three steps and one complete. OnStart is marked as fired without being
// called.
void TweenCore::Complete() {
    if (!CanControl("Complete")) return;
    if (loops_ < 0) {
        LogInfo("Complete ignored: the tween loops endlessly");
        return;
    }
    if (completed_) return;
    // A nested callback can call back into its sequence; moving it now would disturb the positions
    // RenderTo is still working from.
    if (Busy()) {
        LogWarning("Complete ignored: called while the sequence is updating its nested tweens");
        return;
    }
    ++version_;
    delayElapsed_ = delay_;
    EnsureStarted();
    onStartFired_ = true;
    if (!MoveTo(EndHead(), true, true, nullptr)) return;
    Finish();
}

void TweenCore::Kill(bool complete) {
    if (killed_) return;
    if (parent_) {
        LogWarning("Kill ignored: the tween is nested in a sequence; kill the sequence");
        return;
    }
    if (!TargetsAlive()) {
        KillInternal(false);
        return;
    }
    if (complete) {
        Complete();
        // With autoKill, completing has already killed the tween and fired OnKill. In other cases,
        // even if Complete was ignored, the kill below goes ahead.
        if (killed_) return;
    }
    KillInternal(true);
}

void TweenCore::Restart(bool includeDelay) {
    if (!CanControl("Restart")) return;
    if (Busy()) {
        LogWarning("Restart ignored: called while the sequence is updating its nested tweens");
        return;
    }
    ++version_;
    // started_ stays set, so the next run reuses the captured start and end instead of reading the
    // property again.
    ResetToStart();
    delayElapsed_ = includeDelay ? 0 : delay_;
    onStartFired_ = false;
    backwards_ = false;
    playing_ = true;
}

void TweenCore::Rewind(bool includeDelay) {
    if (!CanControl("Rewind")) return;
    if (Busy()) {
        LogWarning("Rewind ignored: called while the sequence is updating its nested tweens");
        return;
    }
    ++version_;
    ResetToStart();
    delayElapsed_ = includeDelay ? 0 : delay_;
    onStartFired_ = false;
    backwards_ = false;
    playing_ = false;
}

void TweenCore::Play() {
    if (!CanControl("Play")) return;
    ++version_;
    playing_ = true;
}

void TweenCore::Pause() {
    if (!CanControl("Pause")) return;
    ++version_;
    playing_ = false;
}

void TweenCore::PlayForward() {
    if (!CanControl("PlayForward")) return;
    ++version_;
    backwards_ = false;
    playing_ = true;
}

void TweenCore::PlayBackwards() {
    if (!CanControl("PlayBackwards")) return;
    ++version_;
    backwards_ = true;
    playing_ = true;
}

void TweenCore::KillInternal(bool fireCallbacks) {
    if (killed_) return;
    // Set before anything else runs, so a kill from inside a callback returns at once. Nested
    // tweens fire their OnKill before this one does.
    killed_ = true;
    playing_ = false;
    ++version_;
    OnKilled(fireCallbacks);
    if (fireCallbacks && onKill_) {
        TweenCallback keep = onKill_;
        (*keep)();
    }
}

// Tells the caller whether to carry on. A callback that calls Pause bumps version_, so the
// comparison fails and the rest of that update is dropped.
bool TweenCore::Fire(const TweenCallback& cb) {
    if (!cb) return !killed_;
    unsigned v = version_;
    TweenCallback keep = cb;
    (*keep)();
    return !killed_ && version_ == v;
}

// ---- queries ----

bool TweenCore::IsPlaying() const {
    if (killed_) return false;
    if (parent_) return parent_->IsPlaying();
    return playing_ && (backwards_ || !completed_);
}

float TweenCore::Elapsed(bool includeLoops) const {
    if (!started_) return 0;
    return static_cast<float>(includeLoops ? HeadTime() : head_.pos);
}

float TweenCore::ElapsedPercentage(bool includeLoops) const {
    // An endless tween has no total length, so it reports the current loop. With 4 loops of 2 s
    // and the head 1 s into loop index 2, the total is 5 / 8 = 0.625, the loop alone 0.5.
    bool allLoops = includeLoops && loops_ > 0;
    double length = allLoops ? static_cast<double>(duration_) * loops_ : duration_;
    if (length <= 0) return completed_ ? 1.0f : 0.0f;
    double elapsed = !started_ ? 0.0 : (allLoops ? HeadTime() : head_.pos);
    return static_cast<float>(std::clamp(elapsed / length, 0.0, 1.0));
}

float TweenCore::Duration(bool includeLoops) const {
    if (!includeLoops) return duration_;
    if (loops_ < 0) return std::numeric_limits<float>::infinity();
    return duration_ * static_cast<float>(loops_);
}

int TweenCore::CompletedLoops() const { return completed_ ? loops_ : head_.loop; }

bool TweenCore::TargetsAlive() const { return !hasTarget_ || target_.Get() != nullptr; }

bool TweenCore::Refers(const GameObject* obj) const { return obj && hasTarget_ && target_.Get() == obj; }

// ---- playhead ----

void TweenCore::EnsureStarted() {
    if (started_) return;
    started_ = true;
    // Locate puts a zero-length tween at its end straight away, so it would complete with loops_
    // still -1 and CompletedLoops would return that.
    if (loops_ < 0 && duration_ <= 0) {
        LogWarning("An endless tween of zero duration plays once");
        loops_ = 1;
    }
    Startup();
}

void TweenCore::ResetToStart() {
    // Before the first render there may be no captured start, and writing it would put a default
    // value into the property.
    if (rendered_) RenderStart();
    head_ = {};
    completed_ = false;
    rendered_ = false;
}

void TweenCore::Finish() {
    playing_ = false;
    if (autoKill_) KillInternal(true);
}

Playhead TweenCore::Locate(double t) const {
    if (t <= 0) return {};
    if (duration_ <= 0) return EndHead();
    double d = duration_;
    if (loops_ > 0 && t >= d * loops_ - kTimeEps) return EndHead();
    // Most advances stay in the loop the playhead is in: when t lies clearly
    // inside it (far beyond rounding), the division below would give it too.
    const double u = t + kTimeEps, at = head_.loop * d, margin = 1e-9 * (u + d);
    double k = u >= at + margin && u < at + d - margin ? head_.loop : std::floor(u / d);
    return {static_cast<int>(k), std::max(0.0, t - k * d), false};
}

int TweenCore::Seek(Playhead target, bool jump) {
    int crossings = std::abs(target.loop - head_.loop);
    // From loop 0 to loop 2, a sequence is rendered at the end of loop 0, enters loop 1, is
    // rendered at its end and enters loop 2. A value tween goes straight to the target. Both
    // report two crossings.
    if (NeedsBoundaryRenders()) {
        while (head_.loop < target.loop && !killed_) {
            RenderAt({head_.loop, duration_, false}, jump);
            head_ = {head_.loop + 1, 0, false};
            OnLoopEntered(true);
        }
        while (head_.loop > target.loop && !killed_) {
            RenderAt({head_.loop, 0, false}, jump);
            head_ = {head_.loop - 1, duration_, false};
            OnLoopEntered(false);
        }
    }
    if (killed_) return crossings;
    head_ = target;
    RenderAt(head_, jump);
    rendered_ = true;
    return crossings;
}

// Renders first, then fires one update, a step per loop crossed, and a last step plus complete on
// newly reaching the end, so 3 loops give 3 steps. Returns false as soon as a callback kills or
// controls the tween.
bool TweenCore::MoveTo(Playhead target, bool jump, bool callbacks, bool* finished) {
    bool wasEnd = completed_;
    int crossings = Seek(target, jump);
    if (killed_) return false;
    completed_ = target.done;
    bool justFinished = target.done && !wasEnd;
    if (finished) *finished = justFinished;
    if (!callbacks) return true;
    if (!Fire(onUpdate_)) return false;
    for (int i = 0; i < crossings; ++i)
        if (!Fire(onStepComplete_)) return false;
    if (justFinished) {
        if (!Fire(onStepComplete_)) return false;
        if (!Fire(onComplete_)) return false;
    }
    return true;
}

void TweenCore::Advance(float dt) {
    if (killed_ || !playing_) return;
    if (backwards_) {
        // A tween that never started has no start values to go back to, and one at the start has
        // arrived.
        if (!started_ || head_ == Playhead{}) {
            playing_ = false;
            return;
        }
        double t = HeadTime() - dt;
        Playhead target = t <= kTimeEps ? Playhead{} : Locate(t);
        if (!MoveTo(target, false, true, nullptr)) return;
        if (target == Playhead{}) playing_ = false;
        return;
    }
    if (completed_) {
        playing_ = false;
        return;
    }
    if (delayElapsed_ < delay_) {
        // Time beyond the delay goes to the tween: with a 0.5 s delay, 0.49 s elapsed and a step
        // of 0.02 s, 0.01 s is left to play.
        delayElapsed_ += dt;
        if (delayElapsed_ < delay_) return;
        dt = delayElapsed_ - delay_;
        delayElapsed_ = delay_;
    }
    EnsureStarted();
    if (!onStartFired_) {
        onStartFired_ = true;
        if (!Fire(onStart_)) return;
    }
    Playhead target = duration_ > 0 ? Locate(HeadTime() + dt) : EndHead();
    bool finished = false;
    // A callback that restarted the tween gives false here, which keeps Finish from killing the
    // new run.
    if (!MoveTo(target, false, true, &finished)) return;
    if (finished) Finish();
}

void TweenCore::SeekLocal(double local, bool jump) {
    if (killed_) return;
    if (local < 0 || local < delay_) {
        delayElapsed_ = static_cast<float>(std::max(0.0, local));
        if (rendered_) ResetToStart();
        return;
    }
    delayElapsed_ = delay_;
    EnsureStarted();
    if (!jump && !onStartFired_) {
        onStartFired_ = true;
        if (!Fire(onStart_)) return;
    }
    Playhead target = duration_ > 0 ? Locate(local - delay_) : EndHead();
    // RenderTo keeps visiting finished tweens with their clamped end time. Returning here leaves a
    // shared property to the later tween and stops repeated updates.
    if (rendered_ && target == head_) return;
    MoveTo(target, jump, !jump, nullptr);
}

// ---- value tweens ----

template <class T>
ValueCore<T>::ValueCore(std::function<T()> getter, std::function<void(T)> setter, T endValue, float duration)
    : getter_(std::move(getter)), setter_(std::move(setter)), given_(endValue) {
    SetDuration(duration);
    ease_ = DefaultEase();
}

template <class T>
void ValueCore<T>::ApplyFrom(bool relative) {
    if (killed()) return;
    if (!TargetsAlive()) {
        KillSilently();
        return;
    }
    if (started()) {
        LogWarning("From ignored: the tween already started");
        return;
    }
    // The current value becomes the end and the given one the start: at 10 with 3 given, it runs
    // from 3 to 10, or from 13 to 10 when relative.
    T current = getter_();
    T from = (relative || relative_) ? current + given_ : given_;
    relative_ = false;
    start_ = from;
    end_ = current;
    from_ = true;
    setter_(from);
}

template <class T>
void ValueCore<T>::Startup() {
    // Read here rather than on creation, so the tween begins from wherever the property stands
    // once the delay is over. ApplyFrom has already set both ends.
    if (!from_) {
        start_ = getter_();
        end_ = relative_ ? start_ + given_ : given_;
    }
    if constexpr (std::is_same_v<T, Vector3>) {
        // 350 to 10 degrees becomes 350 to 370, a turn of 20 instead of 340 back. Relative turns
        // are left alone, since a relative 360 would shrink to nothing.
        if (shortest_ && !relative_)
            for (int i = 0; i < 3; ++i) end_[i] = start_[i] + mathf::DeltaAngle(start_[i], end_[i]);
    }
    if (shape_) end_ = start_;
    change_ = end_ - start_;
}

template <class T>
void ValueCore<T>::RenderAt(Playhead head, bool) {
    float f = duration_ > 0 ? static_cast<float>(head.pos / duration_) : (head.done ? 1.0f : 0.0f);
    // Flipped before easing, so odd yoyo loops retrace the same curve in reverse.
    if (loopType_ == LoopType::Yoyo && head.loop % 2 != 0) f = 1 - f;
    float e = EvaluateEase(ease_, f);
    T v;
    // The exact ends, so a finished tween lands on its end value and a yoyo back on its start.
    if (shape_) v = start_ + shape_(e);
    else if (e == 1.0f) v = end_;
    else if (e == 0.0f) v = start_;
    else v = start_ + change_ * e;
    // Each loop begins where the last one ended: for 0 to 5, loop index 2 adds 10 and runs from 10
    // to 15.
    if (loopType_ == LoopType::Incremental && head.loop > 0) v = v + change_ * static_cast<float>(head.loop);
    setter_(v);
}

template <class T>
void ValueCore<T>::RenderStart() {
    setter_(start_);
}

// The member templates are defined in this source file, so other files can link only against the
// types instantiated here.
template class ValueCore<float>;
template class ValueCore<Vector2>;
template class ValueCore<Vector3>;
template class ValueCore<Color>;

// ---- sequences ----

bool SequenceCore::CanAdd(const char* what) const {
    if (killed()) return false;
    // Startup sorts the items once and RenderTo walks them by index, so a late addition could
    // break the order or the walk.
    if (started()) {
        LogWarning(std::string("Sequence ") + what + " ignored: the sequence already started");
        return false;
    }
    if (nested()) {
        LogWarning(std::string("Sequence ") + what + " ignored: the sequence is nested in another one");
        return false;
    }
    return true;
}

bool SequenceCore::Accept(const std::shared_ptr<TweenCore>& child, const char* what) {
    if (!CanAdd(what)) return false;
    if (!child || child->killed()) {
        LogWarning(std::string("Sequence ") + what + " ignored: the tween is none or killed");
        return false;
    }
    if (child.get() == this) {
        LogWarning(std::string("Sequence ") + what + " ignored: a sequence cannot contain itself");
        return false;
    }
    // A tween has one parent_ pointer. Together with the self check and CanAdd refusing nested
    // sequences, this also prevents cycles.
    if (child->nested()) {
        LogWarning(std::string("Sequence ") + what + " ignored: the tween is already in a sequence");
        return false;
    }
    if (child->started()) {
        LogWarning(std::string("Sequence ") + what + " ignored: the tween already started playing");
        return false;
    }
    // Placement needs a finite length. This has to happen before SetParent, because SetLoops
    // refuses nested tweens.
    if (child->loops() < 0) {
        LogWarning("An endless tween in a sequence plays once");
        child->SetLoops(1, child->loopType());
    }
    return true;
}

bool SequenceCore::Insert(double at, const std::shared_ptr<TweenCore>& child, const char* what) {
    if (!Accept(child, what)) return false;
    if (!std::isfinite(at) || at < 0) {
        LogWarning("Sequence Insert at " + std::to_string(at) + " is not a valid time; using 0");
        at = 0;
    }
    child->SetParent(this);
    items_.push_back({at, child, nullptr});
    lastStart_ = at;
    // Grows only if the child ends last: placed at 1 with a 0.5 s delay and 2 loops of 2 s, it
    // ends at 5.5.
    duration_ = static_cast<float>(std::max<double>(duration_, at + child->FullDuration()));
    return true;
}

bool SequenceCore::Append(const std::shared_ptr<TweenCore>& child) { return Insert(duration_, child, "Append"); }

// Callbacks and appended intervals leave lastStart_ alone, so Join still pairs with the tween
// added last.
bool SequenceCore::Join(const std::shared_ptr<TweenCore>& child) { return Insert(lastStart_, child, "Join"); }

bool SequenceCore::Prepend(const std::shared_ptr<TweenCore>& child) {
    if (!Accept(child, "Prepend")) return false;
    // The existing items move first so that the new one stays at 0. Its place at the front of the
    // list keeps it ahead of equal starts when Startup sorts.
    Shift(child->FullDuration());
    child->SetParent(this);
    items_.insert(items_.begin(), Item{0, child, nullptr});
    lastStart_ = 0;
    return true;
}

void SequenceCore::AppendInterval(float seconds) {
    if (!CanAdd("AppendInterval")) return;
    ValidSeconds(seconds, "Sequence interval");
    duration_ += seconds;
}

void SequenceCore::PrependInterval(float seconds) {
    if (!CanAdd("PrependInterval")) return;
    ValidSeconds(seconds, "Sequence interval");
    Shift(seconds);
}

void SequenceCore::InsertCallback(double at, std::function<void()> fn) {
    if (!CanAdd("InsertCallback")) return;
    if (!fn) {
        LogWarning("Sequence InsertCallback ignored: the callback is empty");
        return;
    }
    if (!std::isfinite(at) || at < 0) {
        LogWarning("Sequence InsertCallback at " + std::to_string(at) + " is not a valid time; using 0");
        at = 0;
    }
    items_.push_back({at, nullptr, std::make_shared<const std::function<void()>>(std::move(fn))});
    duration_ = static_cast<float>(std::max<double>(duration_, at));
}

void SequenceCore::Shift(double by) {
    for (Item& it : items_) it.at += by;
    duration_ = static_cast<float>(duration_ + by);
    lastStart_ += by;
}

void SequenceCore::ApplyFrom(bool) { LogWarning("From ignored: it does not apply to sequences"); }

bool SequenceCore::TargetsAlive() const {
    if (!TweenCore::TargetsAlive()) return false;
    // One missing nested target makes the whole sequence count as dead.
    for (const Item& it : items_)
        if (it.core && !it.core->TargetsAlive()) return false;
    return true;
}

bool SequenceCore::Refers(const GameObject* obj) const {
    if (TweenCore::Refers(obj)) return true;
    for (const Item& it : items_)
        if (it.core && it.core->Refers(obj)) return true;
    return false;
}

void SequenceCore::Startup() {
    // RenderTo stops at the first item beyond its position, which needs ascending starts. The
    // stable sort keeps equal starts in list order.
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.at < b.at; });
    if (loopType_ == LoopType::Incremental) {
        LogWarning("Incremental loops do not apply to sequences; they restart");
        loopType_ = LoopType::Restart;
    }
}

void SequenceCore::RenderAt(Playhead head, bool jump) {
    // Odd yoyo loops count down: with a length of 3 s, 1 s into loop 1 is position 2.
    double pos = loopType_ == LoopType::Yoyo && head.loop % 2 != 0 ? duration_ - head.pos : head.pos;
    RenderTo(pos, jump);
}

void SequenceCore::RenderStart() {
    // A negative position puts even an item at 0 before its start, so it is reset rather than
    // rendered. Setting fresh_ makes callbacks at 0 due again.
    RenderTo(-1, true);
    lastPos_ = 0;
    fresh_ = true;
}

void SequenceCore::OnLoopEntered(bool forward) {
    // A yoyo turns where it stands. Other loops jump, without callbacks, to the side they are
    // entered from.
    if (loopType_ == LoopType::Yoyo) return;
    if (forward) {
        RenderStart();
    } else {
        RenderTo(duration_, true);
    }
}

void SequenceCore::OnKilled(bool fireCallbacks) {
    for (Item& it : items_)
        if (it.core) it.core->KillInternal(fireCallbacks);
}

void SequenceCore::RenderTo(double to, bool jump) {
    double from = lastPos_;
    bool fresh = fresh_;
    fresh_ = false;
    ++busy_;
    // Forward in start order, backward in reverse, so tweens sharing a property hand over in turn.
    if (to >= from) {
        // A callback fires when the position comes to it from before, or at the start when fresh.
        // In a yoyo of 2 s, one at 2 fires on arrival but not on leaving, as the backward test
        // needs at < from.
        for (std::size_t i = 0; i < items_.size() && !killed(); ++i) {
            const Item& it = items_[i];
            if (it.at > to) break;
            // Each earlier tween lands on its end before a later one starts and reads its own
            // start value.
            if (it.core) it.core->SeekLocal(std::min(to - it.at, it.core->FullDuration()), jump);
            else if (!jump && (it.at > from || (fresh && it.at >= from))) Fire(it.callback);
        }
    } else {
        // With tweens at 0 to 1 and 1 to 2, going from 1.5 back to 0.5 resets the later one first,
        // so the earlier one's value is what remains.
        for (std::size_t i = items_.size(); i-- > 0 && !killed();) {
            const Item& it = items_[i];
            if (it.at > from) continue;
            if (it.core) it.core->SeekLocal(std::min(to - it.at, it.core->FullDuration()), jump);
            else if (!jump && it.at < from && it.at >= to) Fire(it.callback);
        }
    }
    --busy_;
    lastPos_ = to;
}

}  // namespace engine::detail
