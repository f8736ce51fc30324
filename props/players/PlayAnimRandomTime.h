// An armature figure that idles in its start animation and, on a random
// timer or on a tap, plays one of its animations once before going back.
#pragma once

#include <string>
#include <vector>

#include "engine/asset/Registry.h"
#include "engine/media/ArmatureComponent.h"
#include "frame/SoundType.h"

class PlayAnimRandomTime : public engine::Component {
public:
    static constexpr float kFadeIn = 0.2f;

    // Empty: the animation the armature shows when it starts.
    std::string startAnimName;
    std::string lastAnimName;
    std::vector<std::string> animNames;
    bool randomPlay = false;
    float delayTime1 = 4;
    float delayTime2 = 7;
    // -1: without end.
    int loopsTimes = -1;
    engine::Ref<engine::ArmatureComponent> UAC;
    engine::SceneEvent<> onTargetAnimPlay;
    engine::SceneEvent<> onAnimBackPlay;
    SoundType playSoundType = SoundType::none;
    float soundDely = 0;

    // Takes the armature, plays the start animation, then runs the timer
    // (randomPlay) or listens to the object's MyCollButton, adding one.
    void Start() override;

    // Plays a random animation once, only while the figure idles.
    virtual void PlayDBAmin();
    // Plays that animation once at once: no fade, sound or event.
    void PlayDBAmin(const std::string& animName);

protected:
    virtual void OnComplete(const std::string& type, const engine::ArmatureEventObject& e);

private:
    static engine::Routine RandomTimer(engine::Ref<PlayAnimRandomTime> self);
};
