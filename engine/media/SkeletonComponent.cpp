/*
 * Connects skeleton data to an animation state and drives that state with the media clock. Until
 * Initialize has run, an animation name is only stored; afterwards, name changes act on track 0.
 * Initialize is reached by waking, by a non-const state() call once data is there, or by new data
 * after the state was built.
 */
#include "engine/media/SkeletonComponent.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"

namespace engine {

SkeletonComponent::SkeletonComponent() { state_.SetOwner(this); }

AnimationState& SkeletonComponent::state() {
    if (!initialized_ && data_) Initialize();
    return state_;
}

void SkeletonComponent::SetSkeletonDataAsset(std::shared_ptr<SkeletonDataAsset> data) {
    if (data == data_) return;
    data_ = std::move(data);
    // Before the first build the data is only stored, and Initialize picks it up later.
    if (initialized_) Initialize(true);
}

std::string SkeletonComponent::animationName() const {
    if (!initialized_) return initialAnimation_;
    TrackEntryPtr e = state_.GetCurrent(0);
    return e ? e->animationName() : "";
}

void SkeletonComponent::SetAnimationName(const std::string& name) {
    if (!initialized_) {
        initialAnimation_ = name;
        return;
    }
    TrackEntryPtr current = state_.GetCurrent(0);
    // Writing the same name and loop flag again must not restart the animation. A changed loop
    // flag does restart it.
    if (current && current->animationName() == name && current->loop() == loop) return;
    if (name.empty()) {
        state_.ClearTrack(0);
        return;
    }
    state_.SetAnimation(0, name, loop);
}

void SkeletonComponent::SetTimeScale(float scale) {
    if (!std::isfinite(scale) || scale < 0) {
        LogWarning("Skeleton timeScale on " + ObjectPath() + ": must be a non-negative number; ignored");
        return;
    }
    timeScale_ = scale;
}

float SkeletonComponent::AnimationDuration(const std::string& name) const {
    const SkeletonAnimationInfo* info = data_ ? data_->FindAnimation(name) : nullptr;
    if (!info) {
        LogError("Skeleton on " + ObjectPath() + ": animation not found: " + name);
        return 0;
    }
    return info->duration;
}

void SkeletonComponent::Initialize(bool overwrite) {
    if (initialized_ && !overwrite) return;
    // Rebuilding keeps what track 0 showed as the next initial animation.
    if (initialized_) initialAnimation_ = animationName().empty() ? initialAnimation_ : animationName();
    // Set even without data, so that data arriving later makes SetSkeletonDataAsset rebuild. It is
    // also set before the state is touched, so a nested state() call does not build a second time.
    initialized_ = true;
    state_.SetData(data_);
    if (!data_) return;
    if (!initialAnimation_.empty()) state_.SetAnimation(0, initialAnimation_, loop);
}

void SkeletonComponent::MediaAwake() { Initialize(); }

bool SkeletonComponent::HasBone(const std::string& bone) const {
    return data_ && std::find(data_->bones.begin(), data_->bones.end(), bone) != data_->bones.end();
}

BoneTransform SkeletonComponent::BonePose(const std::string& bone) const {
    if (auto it = poses_.find(bone); it != poses_.end()) return it->second;
    if (data_)
        if (auto it = data_->bonePoses.find(bone); it != data_->bonePoses.end()) return it->second;
    return {};
}

void SkeletonComponent::SetBonePose(const std::string& bone, BoneTransform pose) {
    if (!HasBone(bone)) {
        LogError("Skeleton on " + ObjectPath() + ": bone not found: " + bone);
        return;
    }
    poses_[bone] = pose;
}

void SkeletonComponent::AdvanceMedia(const Clock& clock) {
    if (!valid()) return;
    // A delta of 0.02 at time scale 0.5 moves the tracks by 0.01; a scale of 0 freezes them.
    state_.Update(clock.deltaTime * timeScale_);
}

}  // namespace engine
