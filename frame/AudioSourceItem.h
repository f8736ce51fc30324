// One sound channel of the audio manager's pool, on its own child object
// "MyAudioSource". audioname names the clip the channel holds and reads
// "none" once the manager has freed it. Holders of a long or looping sound
// compare audioname with their member's name before stopping the channel,
// because a freed channel may already carry another sound.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Core.h"
#include "engine/event/Event.h"

class AudioSourceItem : public engine::Component {
public:
    // Added on the first play.
    engine::Ref<engine::AudioSource> audioSource;
    // Raised when a self-freeing sound ends; its listeners are dropped right
    // after, and when the channel is stopped.
    engine::Event<> onComplete;
    // Raised when the channel becomes free.
    engine::Event<> onCollect;
    engine::Coroutine startSoundCoro;
    // The wait-for-end routine, or the three-frame wait that frees a stopped channel.
    engine::Coroutine stopSoundsCoro;
    std::string audioname;

    // Flat play. With autoKill the channel resets itself when the clip ends and
    // is freed three frames later.
    void PlaySound(std::shared_ptr<engine::AudioClip> clips, float volume, bool autoKill, bool loop);
    // The flat play after `delay` seconds; the channel is taken from now on.
    void PlaySound(std::shared_ptr<engine::AudioClip> clips, float volume, bool autoKill, bool loop, float delay);
    // Positional play: full blend, linear roll-off between 10 and 20 units.
    void PlaySound_3D(std::shared_ptr<engine::AudioClip> clips, float volume, bool autoKill, bool loop);
    // Silences the channel at once without raising onComplete; it stays taken
    // for three frames, then it is freed.
    void StopImmediately();
    // No clip, flat, and back under the manager at its origin.
    void ResetAudio();

    // Taken by a play, free again once the manager frees it.
    bool IsFree() const { return !taken_; }

private:
    friend class AudioManager;
    engine::AudioSource* EnsureSource();
    void StartPlay(std::shared_ptr<engine::AudioClip> clip, float volume, bool autoKill, bool loop, bool positional);
    void StopRoutines();
    void FreeSelf();
    engine::Routine WaitForEnd();
    engine::Routine DelayedPlay(std::shared_ptr<engine::AudioClip> clip, float volume, bool autoKill, bool loop,
                                float delay);

    // The manager's free test reads this rather than the name alone, so a clip
    // that happens to be called "none" still holds its channel.
    bool taken_ = false;
};
