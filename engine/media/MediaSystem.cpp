/*
 * Keeps one list of media players per engine and advances it once a frame. Awake joins a player to
 * the list before the player's own hook runs, and the service's constructor adds Advance to the
 * media phase. The list holds Ref handles, so a player that is gone is skipped during a pass and
 * swept out at its end.
 */
#include "engine/media/MediaSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

void MediaComponent::Awake() {
    EnsureRegistered();
    MediaAwake();
}

void MediaComponent::OnDestroy() {
    MediaDestroy();
    // Set after the hook, so MediaDestroy still sees gone() as false.
    gone_ = true;
}

std::string MediaComponent::ObjectPath() const { return gameObject() ? gameObject()->Path() : "(no object)"; }

TraceRecord MediaComponent::NewRecord(const char* call) const {
    TraceRecord r = TraceRecord::object();
    r["object"] = ObjectPath();
    r["call"] = call;
    return r;
}

void MediaComponent::EnsureRegistered() {
    // With no current engine registered_ stays false, so a later call can still join.
    if (registered_ || !Engine::HasCurrent()) return;
    MediaSystem::Get().Register(this);
    registered_ = true;
}

MediaSystem::MediaSystem(Engine& engine) : engine_(engine) {
    engine.AddSystem(Phase::Media, [this] { Advance(); });
}

MediaSystem& MediaSystem::Get() { return Engine::Current().GetService<MediaSystem>(); }

void MediaSystem::Register(MediaComponent* player) {
    if (!player) return;
    Ref<MediaComponent> ref(player);
    for (const auto& r : players_)
        if (r == ref) return;
    players_.push_back(ref);
}

int MediaSystem::PlayerCount() const {
    // Handles that died since the last pass are still in the list and must not be counted.
    return static_cast<int>(
        std::count_if(players_.begin(), players_.end(), [](const auto& r) { return !r.IsNone(); }));
}

const VideoUrlScript* MediaSystem::FindVideoUrl(const std::string& url) const {
    auto it = videoUrls_.find(url);
    return it == videoUrls_.end() ? nullptr : &it->second;
}

void MediaSystem::Advance() {
    const Clock& clock = engine_.clock();
    // By index and up to the count at the start: a completion listener may
    // create players, which join the list and start with the next frame.
    const std::size_t count = players_.size();
    for (std::size_t i = 0; i < count; ++i) {
        MediaComponent* p = players_[i].Get();
        if (!p || p->gone_ || !p->isActiveAndEnabled()) continue;
        p->AdvanceMedia(clock);
    }
    // Swept only after the loop, because erasing inside it would shift the indices.
    std::erase_if(players_, [](const Ref<MediaComponent>& r) { return r.IsNone(); });
}

}  // namespace engine
