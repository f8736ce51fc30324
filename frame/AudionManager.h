// A list of sound sources on one object. Nothing plays through it; the
// game's audio is AudioManager.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Core.h"

class AudionManager : public engine::Component {
public:
    std::vector<engine::Ref<engine::AudioSource>> SoundPoolList;

    // The stored instance, or a new object "AudionManager" holding one.
    static AudionManager* GetInstance();

    engine::AudioSource* AddSound(std::shared_ptr<engine::AudioClip> clip);
    // Takes the source off the list; the component stays.
    void RemoveScound(engine::AudioSource* source);
    void ChangeClip(engine::AudioSource* source, std::shared_ptr<engine::AudioClip> clip);
    const std::vector<engine::Ref<engine::AudioSource>>& GetSoundPoolList() const { return SoundPoolList; }

private:
    static inline engine::Ref<AudionManager> instance_;
};
