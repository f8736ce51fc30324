// The particle clock: keeps the live systems by handle and advances each
// enabled one on an active object once a frame in the media phase.
#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace engine {

class ParticleSystem;

class ParticleWorld : public Service {
public:
    explicit ParticleWorld(Engine& engine);
    // The current engine's; created on first use.
    static ParticleWorld& Get();
    // Idempotent; systems that are gone drop out on their own.
    void Register(ParticleSystem* system);
    int SystemCount() const;

private:
    void Advance();
    Engine& engine_;
    std::vector<Ref<ParticleSystem>> systems_;
};

}  // namespace engine
