/*
 * Holds handles to the sources and listeners and, once per clocks phase, passes the unscaled frame
 * delta to each source that still resolves. Unregistering only blanks an entry; the blanks are
 * swept out at the end of Advance, so every reader has to skip handles that no longer resolve.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"

namespace engine {

namespace {

template <class T>
void AddOnce(std::vector<Ref<T>>& list, T* item) {
    if (!item) return;
    Ref<T> ref(item);
    for (const auto& r : list)
        if (r == ref) return;
    list.push_back(ref);
}

// Cleared in place, not erased: Advance may be walking the list.
template <class T>
void Clear(std::vector<Ref<T>>& list, T* item) {
    Ref<T> ref(item);
    for (auto& r : list)
        if (r == ref) r.Reset();
}

}  // namespace

AudioSystem::AudioSystem(Engine& engine) : engine_(engine) {
    // The engine keeps a callback that captures this, so the system must stay at the same address
    // for as long as that phase can run.
    engine.AddSystem(Phase::Clocks, [this] { Advance(); });
}

AudioSystem& AudioSystem::Get() { return Engine::Current().GetService<AudioSystem>(); }

void AudioSystem::Register(AudioSource* source) { AddOnce(sources_, source); }
void AudioSystem::Unregister(AudioSource* source) { Clear(sources_, source); }
void AudioSystem::RegisterListener(AudioListener* listener) { AddOnce(listeners_, listener); }
void AudioSystem::UnregisterListener(AudioListener* listener) { Clear(listeners_, listener); }

int AudioSystem::SourceCount() const {
    // The vector's size would count too many: blanked entries remain until the next Advance.
    return static_cast<int>(
        std::count_if(sources_.begin(), sources_.end(), [](const auto& r) { return !r.IsNone(); }));
}

std::vector<AudioSource*> AudioSystem::PlayingSources() const {
    std::vector<AudioSource*> out;
    for (const auto& r : sources_)
        if (AudioSource* s = r.Get(); s && s->isPlaying()) out.push_back(s);
    return out;
}

int AudioSystem::ActiveListenerCount() const {
    int n = 0;
    for (const auto& r : listeners_)
        if (AudioListener* l = r.Get(); l && l->isActiveAndEnabled()) ++n;
    return n;
}

void AudioSystem::SetMasterVolume(float v) {
    if (!std::isfinite(v)) {
        LogWarning("AudioListener.volume: not a number; ignored");
        return;
    }
    masterVolume_ = std::clamp(v, 0.0f, 1.0f);
}

void AudioSystem::Advance() {
    double dt = engine_.clock().unscaledDeltaTime;
    // By index: a trace listener may start a source that registers meanwhile.
    for (std::size_t i = 0; i < sources_.size(); ++i)
        if (AudioSource* s = sources_[i].Get()) s->Advance(dt);
    // Erasing waits until the walk is over, because it shifts the entries behind it and the index
    // would skip some.
    std::erase_if(sources_, [](const Ref<AudioSource>& r) { return r.IsNone(); });
    std::erase_if(listeners_, [](const Ref<AudioListener>& r) { return r.IsNone(); });
}

}  // namespace engine
