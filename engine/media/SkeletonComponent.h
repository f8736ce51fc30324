// Shared part of the skeleton runtime's components: the data, the animation
// state, the initial animation with its loop flag, and the time scale. The
// world-space SkeletonAnimation and the UI-drawn SkeletonGraphic are the same
// stand-in; the graphic only lives in a rect.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/media/AnimationState.h"
#include "engine/media/MediaSystem.h"
#include "engine/media/SkeletonDataAsset.h"

namespace engine {

class SkeletonComponent : public MediaComponent {
public:
    SkeletonComponent();

    const std::shared_ptr<SkeletonDataAsset>& skeletonDataAsset() const { return data_; }
    // Once awake, new data rebuilds the state and plays the initial animation.
    void SetSkeletonDataAsset(std::shared_ptr<SkeletonDataAsset> data);

    // Before the state is built: the initial animation. After: the name on
    // track 0 ("" when empty). Setting it then plays it on track 0 with `loop`,
    // unless that animation already plays there with the same loop flag.
    std::string animationName() const;
    void SetAnimationName(const std::string& name);
    // Loop flag of the initial animation and of animationName changes.
    bool loop = false;

    // Multiplies the frame's scaled delta; negative or non-finite values log and are ignored.
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale);

    // Builds the state first when the data is there but the component has not
    // woken yet (a sibling's wake may come first).
    AnimationState& state();
    const AnimationState& state() const { return state_; }
    // Has data and built its state.
    bool valid() const { return initialized_ && data_ != nullptr; }

    // Duration of a named animation from the data; an unknown name logs and reads 0.
    float AnimationDuration(const std::string& name) const;

    // A bone's pose in the figure's space: one set here, else the data's,
    // else the origin. Setting logs and does nothing for a bone the data lacks.
    BoneTransform BonePose(const std::string& bone) const;
    void SetBonePose(const std::string& bone, BoneTransform pose);
    bool HasBone(const std::string& bone) const;

    // Builds the state from the data and plays the initial animation; a
    // built state is kept unless `overwrite`.
    void Initialize(bool overwrite = false);

protected:
    // Builds the state from the scene data.
    void MediaAwake() override;
    void AdvanceMedia(const Clock& clock) override;

private:
    std::shared_ptr<SkeletonDataAsset> data_;
    std::string initialAnimation_;
    float timeScale_ = 1;
    bool initialized_ = false;
    AnimationState state_;
    std::map<std::string, BoneTransform, std::less<>> poses_;
};

}  // namespace engine
