#include "frame/AudioListenerCtrl.h"

#include "engine/audio/Audio.h"
#include "frame/AudioManager.h"

AudioListenerCtrl* AudioListenerCtrl::Create(engine::Transform* parent) {
    if (!engine::Engine::HasCurrent()) {
        engine::LogError("AudioListenerCtrl.Create: no engine is running");
        return nullptr;
    }
    engine::GameObject* obj = engine::Engine::Current().CreateObject("AudioListener", parent);
    auto* ctrl = obj->AddComponent<AudioListenerCtrl>();
    obj->AddComponent<engine::AudioListener>();
    return ctrl;
}

void AudioListenerCtrl::OnApplicationQuit() { isQuit = true; }

void AudioListenerCtrl::OnDestroy() {
    if (isQuit || !engine::Engine::HasCurrent() || engine::Engine::Current().isQuitting()) return;
    // The manager going itself (it clears Existing first) needs no listener.
    AudioManager* manager = AudioManager::Existing();
    if (!manager) return;
    AudioListenerCtrl* fresh = Create(manager->transform());
    // Keep the manager's handle usable for whoever moves the listener next.
    if (!manager->listenerCtrl || manager->listenerCtrl.Get() == this) manager->listenerCtrl = fresh;
}
