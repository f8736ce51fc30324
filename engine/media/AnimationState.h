// Track-based animation state of the skeleton runtime. Each track holds at
// most one entry; setting an animation on a track replaces its entry. Time
// moves only in the media phase; completions are raised there.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/media/SkeletonDataAsset.h"

namespace engine {

class Component;
class TrackEntry;
using TrackEntryPtr = std::shared_ptr<TrackEntry>;

// Name of the entry SetEmptyAnimation puts on a track.
inline constexpr const char* kEmptyAnimationName = "<empty>";

// One animation playing on a track. A finished non-looping entry stays on its
// track (its name can still be read) until something replaces it.
class TrackEntry {
public:
    const std::string& animationName() const { return animationName_; }
    int trackIndex() const { return trackIndex_; }
    // The animation's duration.
    float animationEnd() const { return duration_; }
    bool isEmptyAnimation() const { return empty_; }

    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    // Negative or non-finite values log and keep the old scale.
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale);

    // Seconds since the entry was set, scaled.
    float trackTime() const { return static_cast<float>(trackTime_); }
    // Time within the animation: wraps when looping, holds at the end otherwise.
    float animationTime() const;
    // The animation reached its end at least once.
    bool isComplete() const { return trackTime_ + kSlack >= duration_; }
    // Completions raised so far.
    int completions() const { return completions_; }

    // Raised at the end of every loop of a looping entry and once at the end
    // of a non-looping one, never after the entry was replaced; carries this entry.
    Event<TrackEntry*> Complete;

private:
    friend class AnimationState;
    static constexpr double kSlack = 1e-5;
    std::string animationName_;
    int trackIndex_ = 0;
    float duration_ = 0;
    bool loop_ = false;
    bool empty_ = false;
    float mixDuration_ = 0;
    float timeScale_ = 1;
    double trackTime_ = 0;
    int completions_ = 0;
    bool fresh_ = false;  // set during this frame's advance: starts moving next frame
};

class AnimationState {
public:
    // Tracks beyond this index are refused.
    static constexpr int kMaxTracks = 32;

    AnimationState() = default;
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    // The owner names the object in log lines and trace records.
    void SetOwner(Component* owner);
    // New data empties every track.
    void SetData(std::shared_ptr<SkeletonDataAsset> data);
    const std::shared_ptr<SkeletonDataAsset>& data() const { return data_; }

    // Replaces the track's entry. An unknown name or a bad track logs an error,
    // leaves the track as it was and returns none.
    TrackEntryPtr SetAnimation(int trackIndex, const std::string& animationName, bool loop);
    // Puts an empty entry on the track; it completes once and the track is
    // cleared in the media phase in which `mixDuration` has passed.
    TrackEntryPtr SetEmptyAnimation(int trackIndex, float mixDuration);
    void ClearTrack(int trackIndex);
    void ClearTracks();

    // None for an empty or unknown track.
    TrackEntryPtr GetCurrent(int trackIndex) const;
    // One slot per track up to the highest used; empty tracks are none.
    const std::vector<TrackEntryPtr>& Tracks() const { return tracks_; }

    // Negative or non-finite values log and keep the old scale.
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale);

    // Raised after the entry's own Complete, for every entry of this state.
    Event<TrackEntry*> Complete;

    // Moves every track by `delta` seconds (already scaled by the component).
    void Update(float delta);

private:
    bool CheckTrack(int trackIndex, const char* call) const;
    void Place(const TrackEntryPtr& entry);
    void Record(const char* call, int trackIndex, const std::string& name, bool loop) const;
    void RaiseComplete(const TrackEntryPtr& entry);
    std::string OwnerPath() const;

    Ref<Component> owner_;
    std::shared_ptr<SkeletonDataAsset> data_;
    std::vector<TrackEntryPtr> tracks_;
    float timeScale_ = 1;
    bool updating_ = false;
};

}  // namespace engine
