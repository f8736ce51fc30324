// A tap on an armature figure fades in its next animation, in order or at
// random, plays one of its sounds after a delay and raises onTargetAnimPlay.
#pragma once

#include <string>
#include <vector>

#include "engine/asset/Registry.h"
#include "engine/media/ArmatureComponent.h"
#include "frame/SoundType.h"

class PlayAnimRandom_Click : public engine::Component {
public:
    static constexpr float kFadeIn = 0.2f;

    std::vector<std::string> animNames;
    bool isPlayInOrder = true;
    int nowPlayIndex = 0;
    std::vector<SoundType> soundType;
    float delayAudio = 0;
    engine::Ref<engine::ArmatureComponent> UAC;
    engine::SceneEvent<> onTargetAnimPlay;

    // The armature on its object or below when unset; a MyCollButton is added when missing.
    void Start() override;

    virtual void OnClick();
};
