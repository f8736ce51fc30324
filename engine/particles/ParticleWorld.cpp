/*
 * Keeps handles to particle systems and steps them from a callback that the constructor hooks into
 * the engine's media phase. Each step drops handles that no longer resolve, then simulates the
 * active, enabled systems with the frame's delta time.
 */
#include "engine/particles/ParticleWorld.h"

#include <algorithm>

#include "engine/particles/ParticleSystem.h"

namespace engine {

ParticleWorld::ParticleWorld(Engine& engine) : engine_(engine) {
    engine.AddSystem(Phase::Media, [this] { Advance(); });
}

ParticleWorld& ParticleWorld::Get() { return Engine::Current().GetService<ParticleWorld>(); }

void ParticleWorld::Register(ParticleSystem* system) {
    Ref<ParticleSystem> ref(system);
    if (std::find(systems_.begin(), systems_.end(), ref) == systems_.end()) systems_.push_back(ref);
}

// Counts only handles that still resolve, since dead ones stay listed until the next Advance.
int ParticleWorld::SystemCount() const {
    return static_cast<int>(std::count_if(systems_.begin(), systems_.end(), [](const auto& r) { return r.Get(); }));
}

void ParticleWorld::Advance() {
    std::erase_if(systems_, [](const Ref<ParticleSystem>& r) { return r.Get() == nullptr; });
    // A stop action may add or destroy systems; the snapshot keeps this frame's set.
    auto snapshot = systems_;
    float dt = engine_.clock().deltaTime;
    // Each handle is resolved again here because an earlier Simulate may have destroyed its
    // system.
    for (const auto& r : snapshot)
        if (ParticleSystem* s = r.Get(); s && s->isActiveAndEnabled()) s->Simulate(dt);
}

}  // namespace engine
