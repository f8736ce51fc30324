/*
 * Keeps a lazily created singleton with a list of audio sources, all added to its own object.
 * AddSound creates and records a source, RemoveScound forgets it, and ChangeClip swaps a clip
 * without consulting the list.
 */
#include "frame/AudionManager.h"

#include <algorithm>

AudionManager* AudionManager::GetInstance() {
    if (AudionManager* live = instance_.Get()) return live;
    if (!engine::Engine::HasCurrent()) {
        engine::LogError("AudionManager.GetInstance: no engine is running");
        return nullptr;
    }
    engine::GameObject* obj = engine::Engine::Current().CreateObject("AudionManager");
    // Held as a checked reference, so if the component is destroyed the next call creates a new
    // one instead of returning a stale pointer.
    instance_ = engine::Ref<AudionManager>(obj->AddComponent<AudionManager>());
    return instance_.Get();
}

engine::AudioSource* AudionManager::AddSound(std::shared_ptr<engine::AudioClip> clip) {
    auto* source = gameObject()->AddComponent<engine::AudioSource>();
    source->SetClip(std::move(clip));
    SoundPoolList.emplace_back(source);
    return source;
}

void AudionManager::RemoveScound(engine::AudioSource* source) {
    // Entries for destroyed sources also read null, so a null argument would otherwise match one
    // of them.
    if (!source) return;
    auto it = std::find_if(SoundPoolList.begin(), SoundPoolList.end(),
                           [source](const engine::Ref<engine::AudioSource>& r) { return r.Get() == source; });
    if (it != SoundPoolList.end()) SoundPoolList.erase(it);
}

void AudionManager::ChangeClip(engine::AudioSource* source, std::shared_ptr<engine::AudioClip> clip) {
    if (!source) {
        engine::LogWarning("AudionManager.ChangeClip: the source is none");
        return;
    }
    source->SetClip(std::move(clip));
}
