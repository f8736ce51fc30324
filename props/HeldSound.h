// The painters' looping sounds: started on a press, stopped on the release or
// when the painter goes away, and only while the channel still carries them.
#pragma once

#include "engine/data/Enum.h"
#include "frame/AudioManager.h"
#include "frame/AudioSourceItem.h"
#include "frame/SoundType.h"

inline void StopHeldSound(engine::Ref<AudioSourceItem>& held, SoundType clip) {
    AudioSourceItem* item = held.Get();
    held = nullptr;
    // A channel freed meanwhile (all sounds stopped on a location switch) may carry another sound.
    if (!item || item->IsFree() || item->audioname != engine::EnumName(clip)) return;
    if (AudioManager* audio = AudioManager::LiveInstance()) audio->StopSound(item);
}

inline void PlayHeldSound(engine::Ref<AudioSourceItem>& held, SoundType clip) {
    if (AudioManager* audio = AudioManager::Instance()) held = audio->PlaySound(clip, true);
}
