// An instrument: a tap plays its sound once (restarting it rather than
// layering), and while a character's hand holds it the sound loops.
#pragma once

#include "engine/core/Core.h"
#include "engine/particles/Particles.h"
#include "frame/AudioSourceItem.h"
#include "frame/SoundType.h"
#include "play/MyCollButton.h"

class Vessel;

class ClickPlaySound : public MyCollButton {
public:
    static constexpr float kParticleSeconds = 2;
    static constexpr const char* kClickEvent = "云岛乐器的点击次数";

    SoundType soundType = SoundType::click1;
    engine::Ref<AudioSourceItem> sourceItem;
    // The wait that stops the tap's particles, on the persistent host.
    engine::Coroutine stopPar_Coro;
    engine::Ref<engine::ParticleSystem> par;
    // A tap also shows the particles and is counted.
    bool iseffect = false;

    void Start() override;
    void OnDestroy() override;

    virtual void PlayAudio();
    virtual void EndAudio();
    void OnInVessel(Vessel* vessel);
    void OnOutVessel(Vessel* vessel);

protected:
    virtual void OnClick();
};
