// Playback of the armature runtime. Each play makes an animation state; a
// state moves by the frame's scaled delta times the controller's and its own
// time scale, runs `playTimes` plays of the animation's duration (0: without
// end) and then holds its last frame. Backward time (a negative scale) wraps
// at 0 to the end, so a play always covers one duration whatever its start.
// Fades are instant; their times are only recorded.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/data/Enum.h"
#include "engine/media/ArmatureData.h"

namespace engine {

class Armature;
class ArmatureComponent;

// Which playing states a new play replaces (besides any state of its name).
PP_ENUM(AnimationFadeOutMode, None, SameLayer, SameGroup, SameLayerAndGroup, All, Single);

// A reusable description of one play.
struct AnimationConfig {
    // Back to: reset to pose, the data's play count, no fade, scale 1, start 0,
    // layer 0, no group or mask, fading out all.
    void Clear() { *this = AnimationConfig{}; }
    // Limits the play to the bone (and, when `recursive`, the bones below it).
    void AddBoneMask(const Armature& armature, const std::string& bone, bool recursive = true);

    bool resetToPose = true;
    int playTimes = -1;      // -1: the data's own count; 0: without end
    float fadeInTime = -1;   // -1: none
    float fadeOutTime = -1;  // -1: the fade-in time
    AnimationFadeOutMode fadeOutMode = AnimationFadeOutMode::All;
    float timeScale = 1;  // negative plays backward
    float position = 0;   // start, seconds into the animation
    int layer = 0;
    std::string name;  // the state's name; empty: the animation's
    std::string animation;
    std::string group;
    std::vector<std::string> boneMask;
};

class ArmatureAnimationState {
public:
    const std::string& name() const { return name_; }
    const std::string& animationName() const { return animationName_; }
    int layer() const { return layer_; }
    const std::string& group() const { return group_; }
    // 0: without end.
    int playTimes() const { return playTimes_; }
    // Plays finished so far.
    int currentPlayTimes() const { return currentPlayTimes_; }
    // The animation's duration.
    float totalTime() const { return duration_; }
    // Time within the animation.
    float currentTime() const;
    float fadeInTime() const { return fadeInTime_; }
    bool resetToPose() const { return resetToPose_; }
    const std::vector<std::string>& boneMask() const { return boneMask_; }

    // Read every frame; a non-finite value holds the state.
    float timeScale = 1;

    // Moving and not yet through all its plays.
    bool isPlaying() const { return playing_ && !completed_; }
    bool isCompleted() const { return completed_; }
    // Resumes a stopped state; Stop holds it where it is.
    void Play() { playing_ = true; }
    void Stop() { playing_ = false; }

    // Limits this state to the bone (and the bones below it); recorded.
    void AddBoneMask(const std::string& bone, bool recursive = true);

private:
    friend class ArmatureAnimation;
    std::string name_;
    std::string animationName_;
    int layer_ = 0;
    std::string group_;
    int playTimes_ = 1;
    int currentPlayTimes_ = 0;
    float duration_ = 0;
    float fadeInTime_ = 0;
    bool resetToPose_ = true;
    std::vector<std::string> boneMask_;
    double start_ = 0;
    double offset_ = 0;  // signed distance moved from the start
    double travel_ = 0;  // unsigned distance moved
    bool forward_ = true;
    bool playing_ = true;
    bool completed_ = false;
    bool removed_ = false;
    bool fresh_ = false;
    Ref<ArmatureComponent> owner_;
};

using ArmatureAnimationStatePtr = std::shared_ptr<ArmatureAnimationState>;

class ArmatureAnimation {
public:
    explicit ArmatureAnimation(ArmatureComponent* owner) : owner_(owner) {}
    ArmatureAnimation(const ArmatureAnimation&) = delete;
    ArmatureAnimation& operator=(const ArmatureAnimation&) = delete;

    // New data drops every state.
    void SetData(std::shared_ptr<ArmatureData> data);

    // Multiplies every state's time; negative plays everything backward.
    float timeScale = 1;
    // The controller's own configuration, for play-by-configuration.
    AnimationConfig& animationConfig() { return config_; }

    // An unknown name logs an error, changes nothing and returns none; every
    // play is recorded. -1 play times means the data's own count.
    ArmatureAnimationStatePtr PlayConfig(const AnimationConfig& config);
    // Empty name: resumes a stopped last state, else replays the last or the
    // default animation. Replaces every state.
    ArmatureAnimationStatePtr Play(const std::string& animationName = "", int playTimes = -1);
    ArmatureAnimationStatePtr FadeIn(
        const std::string& animationName, float fadeInTime = -1, int playTimes = -1, int layer = 0,
        const std::string& group = "",
        AnimationFadeOutMode fadeOutMode = AnimationFadeOutMode::SameLayerAndGroup);
    ArmatureAnimationStatePtr GotoAndPlayByTime(const std::string& animationName, float time = 0,
                                                int playTimes = -1);
    ArmatureAnimationStatePtr GotoAndPlayByProgress(const std::string& animationName, float progress = 0,
                                                    int playTimes = -1);
    // Poses the armature at a time or progress of the animation, stopped.
    ArmatureAnimationStatePtr GotoAndStopByTime(const std::string& animationName, float time = 0);
    ArmatureAnimationStatePtr GotoAndStopByProgress(const std::string& animationName, float progress = 0);
    // Plays backward from duration × max(progress, 0) through the controller's
    // configuration; "complete" comes after playTimes durations.
    ArmatureAnimationStatePtr GotoAndPlayByProgress_BACK(const std::string& animationName, float progress,
                                                         int playTimes);

    // Holds the named state, or every state for an empty name.
    void Stop(const std::string& animationName = "");
    // Drops every state, the last one included.
    void Reset();

    bool isPlaying() const;
    // There is a state and every state has finished its plays.
    bool isCompleted() const;
    std::string lastAnimationName() const { return lastAnimationName_; }
    ArmatureAnimationStatePtr lastAnimationState() const { return lastState_; }
    const std::vector<std::string>& animationNames() const;
    bool HasAnimation(const std::string& animationName) const;
    ArmatureAnimationStatePtr GetState(const std::string& name) const;
    const std::vector<ArmatureAnimationStatePtr>& states() const { return states_; }

    // Moves the states by the frame's scaled delta and raises their events.
    void Advance(float delta);
    // Poses the bones from the current states.
    void ApplyPose();

private:
    ArmatureAnimationStatePtr Start(AnimationConfig config, const char* call, float progress);
    void FadeOut(const AnimationConfig& config, const std::string& stateName);
    void Dispatch(const char* type, const ArmatureAnimationStatePtr& state);
    std::string OwnerPath() const;

    Ref<ArmatureComponent> owner_;
    std::shared_ptr<ArmatureData> data_;
    AnimationConfig config_;
    std::vector<ArmatureAnimationStatePtr> states_;
    ArmatureAnimationStatePtr lastState_;
    std::string lastAnimationName_;
    bool advancing_ = false;
};

}  // namespace engine
