// The null audio back end: keeps the live sources and listeners by handle and
// moves the playing sources by the unscaled delta in the clocks phase, right
// after the clocks, so pauses of game time never freeze sound.
#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace engine {

class AudioSource;
class AudioListener;

class AudioSystem : public Service {
public:
    explicit AudioSystem(Engine& engine);
    // The current engine's; created on first use.
    static AudioSystem& Get();

    // Idempotent; entries of destroyed components drop out on their own.
    void Register(AudioSource* source);
    void Unregister(AudioSource* source);
    void RegisterListener(AudioListener* listener);
    void UnregisterListener(AudioListener* listener);

    // Registered sources still alive.
    int SourceCount() const;
    // Pointers valid for the current call only.
    std::vector<AudioSource*> PlayingSources() const;
    int ActiveListenerCount() const;

    float masterVolume() const { return masterVolume_; }
    void SetMasterVolume(float v);

private:
    void Advance();

    Engine& engine_;
    std::vector<Ref<AudioSource>> sources_;
    std::vector<Ref<AudioListener>> listeners_;
    float masterVolume_ = 1;
};

}  // namespace engine
