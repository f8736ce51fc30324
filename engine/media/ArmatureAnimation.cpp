/*
 * Turns play requests into animation states, moves them through time and hands the armature a
 * stack of pose layers. A play fills an AnimationConfig and goes through Start, which drops the
 * states it replaces, adds the new one and poses at once; only an empty-name Play may resume a
 * state instead. Advance later moves the states, raises loop and complete events, and ends in
 * ApplyPose. A state that leaves the list is also marked removed_, because callers or a running
 * Advance may still hold it.
 */
#include "engine/media/ArmatureAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/media/Armature.h"
#include "engine/media/ArmatureComponent.h"
#include "engine/media/MediaSystem.h"

namespace engine {

namespace {

// Very short plays under a long frame would otherwise raise without bound.
constexpr int kMaxLoopsPerAdvance = 100;

// Keeps NaN and infinity out of the time sums, where a single one would stick in the accumulated
// offsets.
float Finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

}  // namespace

// Calls add up: each one merges its bones into the mask and skips those already there. Since an
// empty mask means all bones, the first successful call narrows the play, while an unknown bone
// leaves the mask as it was.
void AnimationConfig::AddBoneMask(const Armature& armature, const std::string& bone, bool recursive) {
    std::vector<std::string> bones = armature.BoneAndChildren(bone, recursive);
    if (bones.empty()) {
        LogWarning("AnimationConfig.AddBoneMask: no bone " + bone);
        return;
    }
    for (auto& b : bones)
        if (std::find(boneMask.begin(), boneMask.end(), b) == boneMask.end()) boneMask.push_back(b);
}

// Derives the time from start and signed offset instead of storing it, so wrapping needs no extra
// state. With a duration of 2, a start of 0.5 and an offset of -1, fmod gives -0.5 and adding 2
// gives 1.5.
float ArmatureAnimationState::currentTime() const {
    const double d = duration_;
    if (d <= 0) return 0;
    // Not moved yet: the start itself, so a pose at progress 1 shows the end.
    if (travel_ == 0) return static_cast<float>(std::clamp(start_, 0.0, d));
    double t = std::fmod(start_ + offset_, d);
    if (t < 0) t += d;
    // A finished forward play of whole durations from 0 wraps back to 0, yet must show its last
    // frame. This flag turns either side of the seam into d; in all other cases the seam reads as
    // 0, so rounding cannot flash the end frame at a loop.
    const bool holdEnd = completed_ && forward_;
    if (t > d - kMediaEndSlack)
        t = holdEnd ? d : 0;
    else if (t < kMediaEndSlack && holdEnd)
        t = d;
    return static_cast<float>(t);
}

void ArmatureAnimationState::AddBoneMask(const std::string& bone, bool recursive) {
    ArmatureComponent* owner = owner_.Get();
    if (!owner) {
        LogWarning("AnimationState.AddBoneMask: the armature is gone");
        return;
    }
    // A scratch config reuses the bone lookup and its warning, and gives the trace just the bones
    // of this call rather than the whole mask.
    AnimationConfig c;
    c.AddBoneMask(owner->armature(), bone, recursive);
    for (auto& b : c.boneMask)
        if (std::find(boneMask_.begin(), boneMask_.end(), b) == boneMask_.end()) boneMask_.push_back(b);
    TraceRecord r = TraceRecord::object();
    r["object"] = owner->ObjectPath();
    r["runtime"] = "armature";
    r["call"] = "AddBoneMask";
    r["name"] = animationName_;
    r["bone"] = bone;
    r["layer"] = layer_;
    r["bones"] = c.boneMask;
    Trace::Get().Emit(kAnimTraceKind, std::move(r));
    // Shows the new mask without waiting for the next frame. A removed state no longer contributes
    // a layer, so posing again would change nothing on its account.
    if (!removed_) owner->animation().ApplyPose();
}

// Does not pose the bones; the caller must play or call ApplyPose afterwards. The marks tell
// outside holders, and an Advance in progress, that the old states are dead. The controller's own
// configuration and time scale are kept.
void ArmatureAnimation::SetData(std::shared_ptr<ArmatureData> data) {
    data_ = std::move(data);
    for (auto& s : states_) s->removed_ = true;
    states_.clear();
    lastState_.reset();
    lastAnimationName_.clear();
}

std::string ArmatureAnimation::OwnerPath() const {
    ArmatureComponent* c = owner_.Get();
    return c ? c->ObjectPath() : "(no object)";
}

const std::vector<std::string>& ArmatureAnimation::animationNames() const {
    static const std::vector<std::string> none;
    return data_ ? data_->animationNames : none;
}

bool ArmatureAnimation::HasAnimation(const std::string& animationName) const {
    return data_ && data_->FindAnimation(animationName);
}

// Matches the state name, which differs from the animation name when the config gave one. Start
// removes a state of the same name before adding another, so at most one can match.
ArmatureAnimationStatePtr ArmatureAnimation::GetState(const std::string& name) const {
    for (auto it = states_.rbegin(); it != states_.rend(); ++it)
        if ((*it)->name_ == name) return *it;
    return nullptr;
}

bool ArmatureAnimation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->isPlaying(); });
}

// The empty check is needed because all_of is true for an empty list, which would report an idle
// controller as completed.
bool ArmatureAnimation::isCompleted() const {
    return !states_.empty() &&
           std::all_of(states_.begin(), states_.end(), [](const auto& s) { return s->isCompleted(); });
}

// Removes the states a new play replaces, at once and without a blend. A state with the same name
// goes in every mode, which keeps names unique; None and Single remove nothing else. A FadeIn on
// layer 1 with its default mode and no group replaces ungrouped states on layer 1 and leaves layer
// 0 running.
void ArmatureAnimation::FadeOut(const AnimationConfig& config, const std::string& stateName) {
    auto replaced = [&](const ArmatureAnimationStatePtr& s) {
        if (s->name_ == stateName) return true;
        switch (config.fadeOutMode) {
            case AnimationFadeOutMode::None:
            case AnimationFadeOutMode::Single:
                return false;
            case AnimationFadeOutMode::SameLayer:
                return s->layer_ == config.layer;
            case AnimationFadeOutMode::SameGroup:
                return s->group_ == config.group;
            case AnimationFadeOutMode::SameLayerAndGroup:
                return s->layer_ == config.layer && s->group_ == config.group;
            case AnimationFadeOutMode::All:
                return true;
        }
        return true;
    };
    // Marking comes before erasing so that an Advance walking its snapshot skips these states or
    // stops raising their events.
    for (auto& s : states_)
        if (replaced(s)) s->removed_ = true;
    std::erase_if(states_, [](const ArmatureAnimationStatePtr& s) { return s->removed_; });
}

// Common path of the play methods. The config comes by value because it is corrected here and may
// be the controller's own. A negative progress means the call had none, and it is left out of the
// trace.
ArmatureAnimationStatePtr ArmatureAnimation::Start(AnimationConfig config, const char* call, float progress) {
    const std::string where = std::string("ArmatureAnimation.") + call + " on " + OwnerPath();
    if (!data_) {
        LogError(where + ": no armature data");
        return nullptr;
    }
    // Data and name are checked before FadeOut, so a failed play leaves the running states and the
    // last state untouched.
    const ArmatureAnimationInfo* info = data_->FindAnimation(config.animation);
    if (!info) {
        LogError(where + ": animation not found: " + config.animation);
        return nullptr;
    }
    if (!std::isfinite(config.timeScale)) {
        LogWarning(where + ": time scale must be a number; using 1");
        config.timeScale = 1;
    }
    const std::string stateName = config.name.empty() ? info->name : config.name;
    FadeOut(config, stateName);

    auto st = std::make_shared<ArmatureAnimationState>();
    st->name_ = stateName;
    st->animationName_ = info->name;
    st->layer_ = config.layer;
    st->group_ = config.group;
    // Negative counts take the data's own, while 0 stays 0 and means endless.
    st->playTimes_ = config.playTimes < 0 ? info->playTimes : config.playTimes;
    st->duration_ = info->duration;
    st->fadeInTime_ = config.fadeInTime < 0 ? 0 : Finite(config.fadeInTime, 0);
    st->resetToPose_ = config.resetToPose;
    st->boneMask_ = config.boneMask;
    st->timeScale = config.timeScale;
    // A start outside the animation is clamped, not wrapped: with a duration of 2, position 5
    // starts at 2 and position -1 at 0. A non-finite position starts at 0.
    st->start_ =
        std::clamp(static_cast<double>(Finite(config.position, 0)), 0.0, static_cast<double>(info->duration));
    // Only a first guess for a state that has not moved; Advance sets the direction again from the
    // sign of each step.
    st->forward_ = config.timeScale * timeScale >= 0;
    // Set when a listener starts a play during Advance. The new state must not be charged with a
    // frame that began before it existed; Advance clears the flag when it ends.
    st->fresh_ = advancing_;
    st->owner_ = owner_;
    states_.push_back(st);
    lastState_ = st;
    lastAnimationName_ = info->name;

    TraceRecord r = TraceRecord::object();
    r["object"] = OwnerPath();
    r["runtime"] = "armature";
    r["call"] = call;
    r["name"] = info->name;
    r["playTimes"] = st->playTimes_;
    r["fadeInTime"] = TraceFloat(st->fadeInTime_);
    r["layer"] = st->layer_;
    if (!st->group_.empty()) r["group"] = st->group_;
    r["fadeOutMode"] = std::string(EnumName(config.fadeOutMode));
    r["timeScale"] = TraceFloat(st->timeScale);
    r["position"] = TraceFloat(static_cast<float>(st->start_));
    if (progress >= 0) r["progress"] = TraceFloat(progress);
    Trace::Get().Emit(kAnimTraceKind, std::move(r));

    // Makes the start frame visible right away, which also lets the GotoAndStop methods stop the
    // state after this call and still show the requested pose.
    ApplyPose();
    return st;
}

ArmatureAnimationStatePtr ArmatureAnimation::PlayConfig(const AnimationConfig& config) {
    return Start(config, "PlayConfig", -1);
}

ArmatureAnimationStatePtr ArmatureAnimation::Play(const std::string& animationName, int playTimes) {
    std::string name = animationName;
    if (name.empty()) {
        // Resuming returns the same state and leaves its play count alone, so playTimes is ignored
        // here and other states keep running. If the last state is already playing, nothing
        // changes and nothing is traced. A completed or removed one falls through to a new play.
        if (lastState_ && !lastState_->removed_ && !lastState_->completed_) {
            if (!lastState_->playing_) {
                lastState_->playing_ = true;
                TraceRecord r = TraceRecord::object();
                r["object"] = OwnerPath();
                r["runtime"] = "armature";
                r["call"] = "Play";
                r["name"] = lastState_->animationName_;
                r["resume"] = true;
                Trace::Get().Emit(kAnimTraceKind, std::move(r));
            }
            return lastState_;
        }
        // Fallback order: the last animation played, the data's default, then the first name
        // listed. Reset and SetData clear the last name, so after them the default comes first.
        name = !lastAnimationName_.empty() ? lastAnimationName_ : data_ ? data_->defaultAnimation : "";
        if (name.empty() && data_ && !data_->animationNames.empty()) name = data_->animationNames.front();
        if (name.empty()) {
            LogWarning("ArmatureAnimation.Play on " + OwnerPath() + ": no animation to play");
            return nullptr;
        }
    }
    // The config's default fade-out mode is All, so this play replaces every state on every layer.
    AnimationConfig c;
    c.playTimes = playTimes;
    c.fadeInTime = 0;
    c.animation = name;
    return Start(c, "Play", -1);
}

ArmatureAnimationStatePtr ArmatureAnimation::FadeIn(const std::string& animationName, float fadeInTime,
                                                    int playTimes, int layer, const std::string& group,
                                                    AnimationFadeOutMode fadeOutMode) {
    AnimationConfig c;
    c.fadeInTime = fadeInTime;
    c.playTimes = playTimes;
    c.layer = layer;
    c.group = group;
    c.fadeOutMode = fadeOutMode;
    c.animation = animationName;
    return Start(c, "FadeIn", -1);
}

ArmatureAnimationStatePtr ArmatureAnimation::GotoAndPlayByTime(const std::string& animationName, float time,
                                                               int playTimes) {
    AnimationConfig c;
    c.playTimes = playTimes;
    c.fadeInTime = 0;
    c.position = time;
    c.animation = animationName;
    return Start(c, "GotoAndPlayByTime", -1);
}

// Converts progress to seconds: 0.25 of a 2 second animation starts at 0.5, and 1.5 gives 3, which
// Start clamps to 2. Negative or non-finite progress counts as 0. For an unknown name the position
// stays 0 and Start reports the error.
ArmatureAnimationStatePtr ArmatureAnimation::GotoAndPlayByProgress(const std::string& animationName,
                                                                   float progress, int playTimes) {
    AnimationConfig c;
    c.playTimes = playTimes;
    c.fadeInTime = 0;
    c.animation = animationName;
    if (const ArmatureAnimationInfo* info = data_ ? data_->FindAnimation(animationName) : nullptr)
        c.position = info->duration * std::max(Finite(progress, 0), 0.0f);
    return Start(c, "GotoAndPlayByProgress", std::max(Finite(progress, 0), 0.0f));
}

ArmatureAnimationStatePtr ArmatureAnimation::GotoAndStopByTime(const std::string& animationName, float time) {
    AnimationConfig c;
    c.playTimes = 1;
    c.fadeInTime = 0;
    c.position = time;
    c.animation = animationName;
    auto st = Start(c, "GotoAndStopByTime", -1);
    // The state is stopped but not completed, so calling Play on it, or an empty-name Play on the
    // controller, runs on from this time.
    if (st) st->playing_ = false;
    return st;
}

ArmatureAnimationStatePtr ArmatureAnimation::GotoAndStopByProgress(const std::string& animationName,
                                                                   float progress) {
    AnimationConfig c;
    c.playTimes = 1;
    c.fadeInTime = 0;
    c.animation = animationName;
    if (const ArmatureAnimationInfo* info = data_ ? data_->FindAnimation(animationName) : nullptr)
        c.position = info->duration * std::max(Finite(progress, 0), 0.0f);
    // The trace gets the progress as asked, without the upper clamp that Start puts on the
    // position.
    auto st = Start(c, "GotoAndStopByProgress", std::max(Finite(progress, 0), 0.0f));
    if (st) st->playing_ = false;
    return st;
}

// Overwrites the controller's shared configuration, so settings made through animationConfig() are
// lost and the values set here remain for a later play. With a duration of 2 and progress 0.25 it
// starts at 0.5, runs down to 0, wraps to the end and finishes its first play back at 0.5. A
// negative controller time scale turns it forward again.
ArmatureAnimationStatePtr ArmatureAnimation::GotoAndPlayByProgress_BACK(const std::string& animationName,
                                                                        float progress, int playTimes) {
    config_.Clear();
    config_.resetToPose = true;
    config_.playTimes = playTimes;
    config_.fadeInTime = 0;
    config_.timeScale = -1;
    config_.animation = animationName;
    if (const ArmatureAnimationInfo* info = data_ ? data_->FindAnimation(animationName) : nullptr)
        config_.position = info->duration * std::max(Finite(progress, 0), 0.0f);
    return Start(config_, "GotoAndPlayByProgress_BACK", std::max(Finite(progress, 0), 0.0f));
}

// Matches state names, not animation names. Stopped states stay in the list and keep posing their
// bones; the call is traced even if no state matched.
void ArmatureAnimation::Stop(const std::string& animationName) {
    for (auto& s : states_)
        if (animationName.empty() || s->name_ == animationName) s->playing_ = false;
    TraceRecord r = TraceRecord::object();
    r["object"] = OwnerPath();
    r["runtime"] = "armature";
    r["call"] = "Stop";
    r["name"] = animationName;
    Trace::Get().Emit(kAnimTraceKind, std::move(r));
}

void ArmatureAnimation::Reset() {
    for (auto& s : states_) s->removed_ = true;
    states_.clear();
    lastState_.reset();
    lastAnimationName_.clear();
    TraceRecord r = TraceRecord::object();
    r["object"] = OwnerPath();
    r["runtime"] = "armature";
    r["call"] = "Reset";
    Trace::Get().Emit(kAnimTraceKind, std::move(r));
    // With no layers left this puts the bones back to the rest pose, apart from scripted ones.
    ApplyPose();
}

// Records the event even when the owner is gone, then raises it on the component. Listeners may
// drop the state from the controller, so callers must hold their own pointer, as the snapshot in
// Advance does, and check removed_ afterwards.
void ArmatureAnimation::Dispatch(const char* type, const ArmatureAnimationStatePtr& state) {
    TraceRecord r = TraceRecord::object();
    r["object"] = OwnerPath();
    r["runtime"] = "armature";
    r["event"] = type;
    r["name"] = state->animationName_;
    Trace::Get().Emit(kAnimEventTraceKind, std::move(r));
    ArmatureComponent* owner = owner_.Get();
    if (!owner) return;
    ArmatureEventObject e;
    e.type = type;
    e.animationName = state->animationName_;
    e.animationState = state;
    e.armature = owner;
    owner->DispatchEvent(e);
}

// Moves each running state by delta times both time scales, then raises one loop event per
// finished play. A zero, negative or non-finite delta does nothing, not even posing; a non-finite
// time scale counts as 0 and holds the states.
void ArmatureAnimation::Advance(float delta) {
    if (!std::isfinite(delta) || delta <= 0 || states_.empty()) return;
    const double scale = static_cast<double>(delta) * Finite(timeScale, 0);
    advancing_ = true;
    // A snapshot: listeners may start, replace or drop states while it runs.
    std::vector<ArmatureAnimationStatePtr> snapshot = states_;
    for (const auto& st : snapshot) {
        if (st->removed_ || st->fresh_ || !st->playing_ || st->completed_) continue;
        const double step = scale * Finite(st->timeScale, 0);
        if (step == 0) continue;
        const double d = st->duration_;
        st->forward_ = step > 0;
        st->offset_ += step;
        st->travel_ += std::abs(step);
        if (d <= 0) {
            // Nothing to move through: a counted play ends at once; an endless one idles.
            if (st->playTimes_ > 0) {
                st->currentPlayTimes_ = st->playTimes_;
                st->completed_ = true;
                Dispatch(kArmatureLoopComplete, st);
                if (!st->removed_) Dispatch(kArmatureComplete, st);
            }
            continue;
        }
        // Counts plays by distance moved, so direction and start do not matter. For a duration of
        // 0.5 and 3 plays, a step of 1.2 finishes 2; another brings travel to 2.4, which makes 4
        // and is capped to 3. The slack keeps rounding from delaying a play that has just ended.
        long long finished = static_cast<long long>(std::floor((st->travel_ + kMediaEndSlack) / d));
        if (st->playTimes_ > 0) finished = std::min<long long>(finished, st->playTimes_);
        int raised = 0;
        // The count rises one at a time, so each listener sees the number of its own play. A
        // listener that removes the state ends the loop early.
        while (st->currentPlayTimes_ < finished && !st->removed_) {
            if (raised++ == kMaxLoopsPerAdvance) {
                LogWarning("ArmatureAnimation on " + OwnerPath() + ": " + st->animationName_ +
                           " loops faster than the frame; loop events dropped");
                // Skip to the last play when it is reached, so "complete" still comes.
                const bool reachesLast = st->playTimes_ > 0 && finished == st->playTimes_;
                // With 250 plays finished at once, an endless state raises 100 events and jumps to
                // 250. A state limited to 250 plays jumps to 249 instead, so the increment below
                // still makes the last play and its complete event.
                st->currentPlayTimes_ = static_cast<int>(reachesLast ? finished - 1 : finished);
                if (!reachesLast) break;
            }
            ++st->currentPlayTimes_;
            const bool last = st->playTimes_ > 0 && st->currentPlayTimes_ == st->playTimes_;
            if (last) {
                // Land exactly on the end of the last play.
                const double total = static_cast<double>(st->playTimes_) * d;
                // Takes the overshoot back out in the direction of movement. In the example of 3
                // plays of 0.5, travel 2.4 is 0.9 too far, so a forward offset drops from 2.4 to
                // 1.5.
                st->offset_ -= (st->forward_ ? 1 : -1) * (st->travel_ - total);
                st->travel_ = total;
                // Set before the events go out, so listeners to the last loop event already see
                // the state as completed.
                st->completed_ = true;
            }
            Dispatch(kArmatureLoopComplete, st);
            if (last && !st->removed_) Dispatch(kArmatureComplete, st);
        }
    }
    for (auto& s : states_) s->fresh_ = false;
    advancing_ = false;
    // Runs after the events, so the final pose includes states that listeners started or removed.
    ApplyPose();
}

// Stopped and completed states count too, which is how a finished play holds its frame. The layers
// point into the states' masks, so they are valid only for this call.
void ArmatureAnimation::ApplyPose() {
    ArmatureComponent* owner = owner_.Get();
    if (!owner) return;
    // Higher layers pose over lower ones; within a layer, later plays win.
    std::vector<const ArmatureAnimationState*> order;
    for (const auto& st : states_) order.push_back(st.get());
    // The sort must be stable: states_ is in play order, and that order decides between states on
    // the same layer.
    std::stable_sort(order.begin(), order.end(),
                     [](const auto* a, const auto* b) { return a->layer_ < b->layer_; });
    std::vector<PoseLayer> layers;
    layers.reserve(order.size());
    for (const auto* st : order) layers.push_back({st->animationName_, st->currentTime(), &st->boneMask_});
    owner->armature().ApplyPose(layers);
}

}  // namespace engine
