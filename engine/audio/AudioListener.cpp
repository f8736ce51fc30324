/*
 * Ties a listener component's lifetime to the audio system, which holds the master volume and the
 * list of listeners. Awake and OnEnable both register through one guarded helper, so whichever
 * runs first does the work. The static calls fall back to fixed answers when no engine is current.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

namespace engine {

float AudioListener::volume() {
    if (!Engine::HasCurrent()) return 1;
    return AudioSystem::Get().masterVolume();
}

void AudioListener::SetVolume(float v) {
    if (!Engine::HasCurrent()) {
        LogWarning("AudioListener.volume: no engine; ignored");
        return;
    }
    AudioSystem::Get().SetMasterVolume(v);
}

int AudioListener::ActiveCount() {
    if (!Engine::HasCurrent()) return 0;
    return AudioSystem::Get().ActiveListenerCount();
}

void AudioListener::Awake() { EnsureRegistered(); }

void AudioListener::OnEnable() {
    EnsureRegistered();
    int n = ActiveCount();
    if (n > 1)
        LogWarning("AudioListener on " + gameObject()->Path() + ": " + std::to_string(n) +
                   " audio listeners are active; there should be exactly one");
}

void AudioListener::OnDestroy() {
    // The system is looked up and checked for none, so a listener can be destroyed after the
    // system has gone.
    if (registered_ && Engine::HasCurrent())
        if (auto* system = Engine::Current().FindService<AudioSystem>()) system->UnregisterListener(this);
    registered_ = false;
}

void AudioListener::EnsureRegistered() {
    if (registered_ || !Engine::HasCurrent()) return;
    AudioSystem::Get().RegisterListener(this);
    registered_ = true;
}

}  // namespace engine
