// The one place that plays audio: a music channel that cross-fades between
// tracks and a pool of sound channels that grows to the most sounds heard at
// once. Clips are filed by SoundType member when the manager wakes, from the
// resource folder "Sounds" and the language folder "Sounds_zh" or "Sounds_en".
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Core.h"
#include "engine/tween/Tween.h"
#include "frame/AudioListenerCtrl.h"
#include "frame/AudioSourceItem.h"
#include "frame/MonoSingleton.h"
#include "frame/SoundType.h"

class AudioManager : public MonoSingleton<AudioManager> {
public:
    // On the manager's own object, flat.
    engine::Ref<engine::AudioSource> musicAudioSource;
    engine::Ref<AudioListenerCtrl> listenerCtrl;
    // In creation order; channels found destroyed drop out.
    std::vector<engine::Ref<AudioSourceItem>> SourceItems;
    // The level a music fade-in reaches.
    float musicVolume = 1;
    // The running music fade; killed, never completed, by the next music call.
    engine::Tween musicVoumeTween;
    // Given to each sound as it starts.
    float soundVolume = 1;
    std::map<SoundType, std::shared_ptr<engine::AudioClip>> myAudioClip;

    // The live manager, or none; unlike Instance it never creates one.
    static AudioManager* Existing();

    // Files the clips and adds the music channel.
    void Awake() override;
    // Creates the listener holder when there is none.
    void Init() override;
    // Survives scene loads from here on.
    void Start() override;
    void OnDestroy() override;

    // Fades the music out over 0.5 s, then starts the clip of `id` and fades it
    // in over 0.5 s. A later music call drops a switch still fading out.
    void PlayMusic(SoundType id, bool loop = true);
    // The clip of `id`, flat, on a pooled channel; none (with a warning) when
    // `id` has no clip. A non-looping sound frees its channel by itself.
    AudioSourceItem* PlaySound(SoundType id, bool loop = false);
    // A clip outside the table; the channel frees itself only with autoKill.
    AudioSourceItem* PlaySound(std::shared_ptr<engine::AudioClip> clip, bool autoKill, bool loop);
    // As PlaySound(id, loop), starting `delay` seconds from now.
    AudioSourceItem* PlaySound(SoundType id, bool loop, float delay);
    // As PlaySound, positional; callers place the channel under the sounding object.
    AudioSourceItem* PlaySound_3D(SoundType id, bool loop = false);
    AudioSourceItem* PlaySound_3D(std::shared_ptr<engine::AudioClip> clip, bool autoKill, bool loop);
    // Stops the channel when it is not none. Always returns none, for the
    // caller to assign back to its handle.
    AudioSourceItem* StopSound(AudioSourceItem* sourceItem);
    engine::Ref<AudioSourceItem> StopSound(const engine::Ref<AudioSourceItem>& sourceItem);
    // Stops every taken channel, last first.
    void StopAllSound();
    // Cancels the running music fade and sets the music volume directly.
    void ChangeMusicVolume(float volume);
    // The volume of every channel now and of every sound started later.
    void ChangeSoundVolume(float volume);
    // The music clip's name, or "" without one.
    std::string GetNowMusicClipName() const;
    // Frees a channel: audioname "none", then onCollect.
    void UsedToUnused(AudioSourceItem* sourceItem);

private:
    void RegisterClips();
    std::shared_ptr<engine::AudioClip> ClipOf(SoundType id) const;
    // The first free channel, or a new one; drops dead channels on the way.
    AudioSourceItem* GetFreeItem();
    engine::Tween FadeMusic(float to);

    static inline engine::Ref<AudioManager> existing_;
};
