/*
 * Plays through SDL_mixer what the audio system says is playing. Sync compares the playing sources
 * with voices_, which remembers the channel, chunk, clip and last time for each source id, then
 * starts, adjusts or halts channels. Decoded files stay in chunks_ until the device is destroyed,
 * so voices can hold plain pointers to them.
 */
#include "engine/window/SoundDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace engine {

namespace {
// With all of these busy, Mix_PlayChannel returns -1 and the voice has no channel.
constexpr int kChannels = 32;
constexpr int kFrequency = 44100;
}  // namespace

std::unique_ptr<SoundDevice> SoundDevice::Open(std::vector<std::string> roots) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        LogWarning(std::string("Sound: no audio (") + SDL_GetError() + ")");
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        LogWarning(std::string("Sound: no audio device (") + Mix_GetError() + ")");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    // The constructor is private, so make_unique could not call it.
    std::unique_ptr<SoundDevice> d(new SoundDevice());
    d->roots_ = std::move(roots);
    return d;
}

SoundDevice::~SoundDevice() {
    // Channels stop before their chunks are freed, and the chunks go before the mixer that loaded
    // them closes.
    Mix_HaltChannel(-1);
    for (auto& [_, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SoundDevice::ChunkFor(const std::string& clipPath) {
    auto it = chunks_.find(clipPath);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    std::error_code ec;
    for (const auto& root : roots_) {
        for (const char* suffix : {".ogg", ".wav"}) {
            std::string file = root + "/" + clipPath + suffix;
            if (!std::filesystem::is_regular_file(file, ec)) continue;
            chunk = Mix_LoadWAV(file.c_str());
            if (!chunk) LogWarning("Sound: cannot decode " + file + " (" + Mix_GetError() + ")");
            // A file that exists but fails to decode ends the search in this root only; the next
            // root is still tried.
            break;
        }
        if (chunk) break;
    }
    // A null result is stored too, so a clip without a file is not searched for on disk again.
    chunks_[clipPath] = chunk;
    return chunk;
}

void SoundDevice::Halt(const Voice& v) {
    // The channel may have finished and gone to another sound since.
    if (v.channel >= 0 && Mix_Playing(v.channel) && Mix_GetChunk(v.channel) == v.chunk) Mix_HaltChannel(v.channel);
}

void SoundDevice::Sync() {
    if (!Engine::HasCurrent()) return;
    AudioSystem& audio = AudioSystem::Get();
    std::set<std::uint64_t> seen;
    for (AudioSource* s : audio.PlayingSources()) {
        const auto& clip = s->clip();
        if (!clip) continue;
        std::uint64_t id = s->Id();
        seen.insert(id);
        auto it = voices_.find(id);
        // A new clip, or the same one started over, is a new voice.
        if (it != voices_.end() && (it->second.clip != clip.get() || s->timeAsDouble() + 1e-3 < it->second.lastTime)) {
            // A looping source jumps back in time whenever it wraps, say from 1.99 to 0.01, and
            // the channel loops by itself, so the voice is kept.
            if (!s->loop || it->second.clip != clip.get()) {
                Halt(it->second);
                voices_.erase(it);
                it = voices_.end();
            }
        }
        if (it == voices_.end()) {
            Voice v;
            v.clip = clip.get();
            v.chunk = ChunkFor(clip->path);
            if (v.chunk) v.channel = Mix_PlayChannel(-1, v.chunk, s->loop ? -1 : 0);
            // Stored even when nothing could be played, so the start is not attempted again each
            // frame.
            it = voices_.emplace(id, v).first;
        }
        it->second.lastTime = s->timeAsDouble();
        if (it->second.channel >= 0 && Mix_GetChunk(it->second.channel) == it->second.chunk) {
            float vol = s->mute ? 0.0f : std::clamp(s->volume() * audio.masterVolume(), 0.0f, 1.0f);
            // Adding 0.5 rounds to the nearest step: 0.7 of 128 is 89.6 and becomes 90.
            Mix_Volume(it->second.channel, static_cast<int>(vol * MIX_MAX_VOLUME + 0.5f));
        }
    }
    // Voices of sources that stopped, or that lost their clip, were not marked as seen and end
    // here.
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (seen.count(it->first)) {
            ++it;
            continue;
        }
        Halt(it->second);
        it = voices_.erase(it);
    }
}

int SoundDevice::PlayingChannels() const { return Mix_Playing(-1); }

int SoundDevice::ChannelVolume(const AudioSource& source) const {
    auto it = voices_.find(source.Id());
    if (it == voices_.end() || it->second.channel < 0 || Mix_GetChunk(it->second.channel) != it->second.chunk) return -1;
    // A volume of -1 only queries the channel.
    return Mix_Volume(it->second.channel, -1);
}

}  // namespace engine
