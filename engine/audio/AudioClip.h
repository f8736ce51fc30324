// Audio clips: a named length of sound. The null back end never decodes
// samples; a clip knows its length (from the WAV header or a sidecar file)
// and its load state.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/asset/Asset.h"

namespace engine {

enum class AudioDataLoadState { Unloaded, Loading, Loaded, Failed };

// What a clip's file says about it; the sample fields stay 0 for a sidecar.
struct AudioClipInfo {
    double length = 0;  // seconds
    int frequency = 0;
    int channels = 0;
    std::int64_t samples = 0;
};

class AudioClip : public Asset {
public:
    // A loaded clip made in code; a negative or non-finite length logs and reads 0.
    static std::shared_ptr<AudioClip> Create(std::string name, double length);
    static std::shared_ptr<AudioClip> Create(std::string name, const AudioClipInfo& info);

    float length() const { return static_cast<float>(info_.length); }
    // Full precision, for the source's clock.
    double lengthAsDouble() const { return info_.length; }
    int frequency() const { return info_.frequency; }
    int channels() const { return info_.channels; }
    std::int64_t samples() const { return info_.samples; }

    // Clips come preloaded; loading is synchronous, so Loading is never observed.
    AudioDataLoadState loadState() const { return loadState_; }
    // False once the clip has failed; loading a loaded clip is a no-op.
    bool LoadAudioData();
    bool UnloadAudioData();

private:
    AudioClipInfo info_;
    AudioDataLoadState loadState_ = AudioDataLoadState::Loaded;
};

// Loader of the "clip" asset kind: a ".wav" file (length from its header) or a
// ".clip.json" sidecar `{ "length": seconds }`. Bad input logs one error line
// and returns none.
std::shared_ptr<Asset> LoadAudioClipFile(const std::string& file, const std::string& resourcePath);

// Registers the "clip" kind (".wav", then ".clip.json") with the resource loader.
void RegisterAudioAssetKinds();

}  // namespace engine
