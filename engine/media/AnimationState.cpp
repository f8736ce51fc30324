/*
 * Advances animation entries on numbered tracks and reports when they finish. SetAnimation and
 * SetEmptyAnimation check their input, build an entry and hand it to Place, which swaps it into
 * its slot; Update then moves the entries' time and calls RaiseComplete as ends are reached.
 * Listeners may change tracks from inside that call, so Update walks by index, holds its own
 * handle and rechecks the slot after raising. The updating_ and fresh_ flags keep an entry placed
 * during an update from moving in it.
 */
#include "engine/media/AnimationState.h"

#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/media/MediaSystem.h"

namespace engine {

namespace {

// Very short loops under a long frame would otherwise raise without bound.
constexpr int kMaxCompletionsPerUpdate = 100;

// NaN and infinity fail isfinite, so the caller keeps its old scale; 0 passes and freezes time.
bool CheckScale(float scale, const std::string& where) {
    if (std::isfinite(scale) && scale >= 0) return true;
    LogWarning(where + ": time scale must be a non-negative number; ignored");
    return false;
}

}  // namespace

void TrackEntry::SetTimeScale(float scale) {
    if (CheckScale(scale, "TrackEntry " + animationName_)) timeScale_ = scale;
}

float TrackEntry::animationTime() const {
    if (duration_ <= 0) return 0;
    // With duration 2 and track time 5 this gives 1; the non-looping line below holds at 2.
    if (loop_) return static_cast<float>(std::fmod(trackTime_, static_cast<double>(duration_)));
    return static_cast<float>(std::min(trackTime_, static_cast<double>(duration_)));
}

void AnimationState::SetOwner(Component* owner) { owner_ = owner; }

void AnimationState::SetData(std::shared_ptr<SkeletonDataAsset> data) {
    data_ = std::move(data);
    // Entries carry durations from the old data, so they go, without a completion. During an
    // Update this shrinks the vector, which is why the size is checked again there.
    tracks_.clear();
}

std::string AnimationState::OwnerPath() const {
    Component* c = owner_.Get();
    return c && c->gameObject() ? c->gameObject()->Path() : "(no object)";
}

bool AnimationState::CheckTrack(int trackIndex, const char* call) const {
    if (trackIndex >= 0 && trackIndex < kMaxTracks) return true;
    LogError(std::string("AnimationState.") + call + " on " + OwnerPath() + ": track " +
             std::to_string(trackIndex) + " is out of range");
    return false;
}

void AnimationState::Place(const TrackEntryPtr& entry) {
    // The callers ran CheckTrack first, so the index is not negative and the resize stays within
    // kMaxTracks.
    auto index = static_cast<std::size_t>(entry->trackIndex_);
    if (tracks_.size() <= index) tracks_.resize(index + 1);
    // Set inside a completion of this frame's advance: it moves from the next frame.
    entry->fresh_ = updating_;
    tracks_[index] = entry;
}

void AnimationState::Record(const char* call, int trackIndex, const std::string& name, bool loop) const {
    TraceRecord r = TraceRecord::object();
    r["object"] = OwnerPath();
    r["runtime"] = "skeleton";
    r["call"] = call;
    r["name"] = name;
    r["track"] = trackIndex;
    r["loop"] = loop;
    Trace::Get().Emit(kAnimTraceKind, std::move(r));
}

TrackEntryPtr AnimationState::SetAnimation(int trackIndex, const std::string& animationName, bool loop) {
    if (!CheckTrack(trackIndex, "SetAnimation")) return nullptr;
    if (!data_) {
        LogError("AnimationState.SetAnimation on " + OwnerPath() + ": no skeleton data");
        return nullptr;
    }
    const SkeletonAnimationInfo* info = data_->FindAnimation(animationName);
    if (!info) {
        LogError("AnimationState.SetAnimation on " + OwnerPath() + ": animation not found: " + animationName);
        return nullptr;
    }
    auto entry = std::make_shared<TrackEntry>();
    entry->animationName_ = info->name;
    entry->trackIndex_ = trackIndex;
    entry->duration_ = info->duration;
    entry->loop_ = loop;
    Place(entry);
    Record("SetAnimation", trackIndex, animationName, loop);
    return entry;
}

TrackEntryPtr AnimationState::SetEmptyAnimation(int trackIndex, float mixDuration) {
    if (!CheckTrack(trackIndex, "SetEmptyAnimation")) return nullptr;
    if (!std::isfinite(mixDuration) || mixDuration < 0) {
        LogWarning("AnimationState.SetEmptyAnimation on " + OwnerPath() +
                   ": mix duration must be non-negative; using 0");
        mixDuration = 0;
    }
    auto entry = std::make_shared<TrackEntry>();
    entry->animationName_ = kEmptyAnimationName;
    entry->trackIndex_ = trackIndex;
    // duration_ stays 0 here; Update tells these entries apart by this flag and times them by
    // mixDuration_.
    entry->empty_ = true;
    entry->mixDuration_ = mixDuration;
    Place(entry);
    Record("SetEmptyAnimation", trackIndex, kEmptyAnimationName, false);
    return entry;
}

void AnimationState::ClearTrack(int trackIndex) {
    if (!CheckTrack(trackIndex, "ClearTrack")) return;
    if (static_cast<std::size_t>(trackIndex) < tracks_.size())
        tracks_[static_cast<std::size_t>(trackIndex)].reset();
    Record("ClearTrack", trackIndex, "", false);
}

void AnimationState::ClearTracks() {
    // Slots are emptied, not removed, so the vector keeps its size, and no completion is raised.
    // The trace uses track -1 for all of them.
    for (auto& t : tracks_) t.reset();
    Record("ClearTracks", -1, "", false);
}

TrackEntryPtr AnimationState::GetCurrent(int trackIndex) const {
    if (trackIndex < 0 || static_cast<std::size_t>(trackIndex) >= tracks_.size()) return nullptr;
    return tracks_[static_cast<std::size_t>(trackIndex)];
}

void AnimationState::SetTimeScale(float scale) {
    if (CheckScale(scale, "AnimationState on " + OwnerPath())) timeScale_ = scale;
}

void AnimationState::RaiseComplete(const TrackEntryPtr& entry) {
    // Counted before raising, so listeners see the new number and Update's loop moves on.
    ++entry->completions_;
    TraceRecord r = TraceRecord::object();
    r["object"] = OwnerPath();
    r["runtime"] = "skeleton";
    r["event"] = "complete";
    r["name"] = entry->animationName_;
    r["track"] = entry->trackIndex_;
    r["loop"] = entry->loop_;
    Trace::Get().Emit(kAnimEventTraceKind, std::move(r));
    // The local handle keeps the entry alive while listeners replace it.
    TrackEntryPtr keep = entry;
    keep->Complete.Raise(keep.get());
    // State-wide listeners still hear this if an entry listener has just replaced the entry.
    Complete.Raise(keep.get());
}

void AnimationState::Update(float delta) {
    if (!std::isfinite(delta) || delta < 0) return;
    updating_ = true;
    // Read once, so a listener changing the state's scale affects the next Update; an entry's own
    // scale is read as its turn comes.
    const double scaled = static_cast<double>(delta) * timeScale_;
    for (std::size_t i = 0; i < tracks_.size(); ++i) {
        TrackEntryPtr entry = tracks_[i];
        if (!entry) continue;
        if (entry->fresh_) continue;
        auto stillCurrent = [&] { return i < tracks_.size() && tracks_[i] == entry; };
        entry->trackTime_ += scaled * entry->timeScale_;
        const double duration = entry->duration_;

        if (entry->empty_) {
            // The completion comes with the first advance, whatever the mix duration; with 0.2 and
            // steps of 0.1 the track empties on the second.
            if (entry->completions_ == 0) RaiseComplete(entry);
            // Without the slot check, an entry just placed by a listener would be wiped.
            if (stillCurrent() && entry->trackTime_ + TrackEntry::kSlack >= entry->mixDuration_)
                tracks_[i].reset();
            continue;
        }
        if (!entry->loop_) {
            // Track time keeps growing after the end, so the count keeps this to a single
            // completion.
            if (entry->completions_ == 0 && entry->isComplete()) RaiseComplete(entry);
            continue;
        }
        // Looping: one completion per loop end crossed since the last raise.
        long long reached =
            duration > 0
                ? static_cast<long long>(std::floor((entry->trackTime_ + TrackEntry::kSlack) / duration))
                : entry->completions_ + 1;
        int raised = 0;
        // Duration 1, time 2.5 and one completion so far make reached 2, so one more is raised. A
        // zero duration completes once per update. Replacing the entry ends the loop.
        while (entry->completions_ < reached && stillCurrent()) {
            if (raised++ == kMaxCompletionsPerUpdate) {
                LogWarning("AnimationState on " + OwnerPath() + ": " + entry->animationName_ +
                           " loops faster than the frame; completions dropped");
                // The rest are counted as done, otherwise the backlog would return next frame: of
                // 250 due, 100 are raised and 150 dropped.
                entry->completions_ = static_cast<int>(reached);
                break;
            }
            RaiseComplete(entry);
        }
    }
    // Cleared only after the loop, since an entry placed on a higher track is still visited in it.
    for (auto& t : tracks_)
        if (t) t->fresh_ = false;
    updating_ = false;
}

}  // namespace engine
