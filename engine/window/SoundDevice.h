// The sound device back end: mirrors the audio system's playing sources onto
// SDL2_mixer channels once a frame, so the null back end stays the single
// truth of what plays (and of the trace) and the device only follows it.
// Volumes (with mute and the master volume) are copied every frame, so fades
// driven by game code are heard as they run.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine {

class AudioSource;

class SoundDevice {
public:
    // `roots` are searched in order for "<clip path>.ogg" or ".wav". None
    // (one log line) when there is no audio device.
    static std::unique_ptr<SoundDevice> Open(std::vector<std::string> roots);
    ~SoundDevice();
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;

    // Starts, stops and sets the volume of channels to match the current
    // engine's audio system.
    void Sync();
    // Channels playing now.
    int PlayingChannels() const;
    // The device volume (0..128) of the source's channel; -1 when it has none.
    int ChannelVolume(const AudioSource& source) const;

private:
    SoundDevice() = default;
    struct Voice {
        int channel = -1;
        Mix_Chunk* chunk = nullptr;
        const void* clip = nullptr;
        double lastTime = 0;
    };
    Mix_Chunk* ChunkFor(const std::string& clipPath);
    void Halt(const Voice& v);

    std::vector<std::string> roots_;
    std::map<std::string, Mix_Chunk*> chunks_;  // none for clips without a sound file
    std::map<std::uint64_t, Voice> voices_;     // by source id
};

}  // namespace engine
