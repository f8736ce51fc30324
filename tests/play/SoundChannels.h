// The taken channel playing a clip, and whether a channel still sounds.
#pragma once

#include <string>

#include "frame/AudioManager.h"
#include "frame/AudioSourceItem.h"

inline AudioSourceItem* ChannelOf(const std::string& clip) {
    for (const auto& r : AudioManager::Instance()->SourceItems)
        if (r && !r->IsFree() && r->audioname == clip) return r.Get();
    return nullptr;
}

inline bool Sounds(AudioSourceItem* ch) { return ch && ch->audioSource && ch->audioSource->isPlaying(); }
