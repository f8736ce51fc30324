// Particle systems of the platform layer: the system, its renderer and the
// clock that advances them in the media phase.
#pragma once

#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/particles/ParticleWorld.h"

namespace engine {

// Registers ParticleSystem and ParticleSystemRenderer with the asset format.
void RegisterParticleTypes();

}  // namespace engine
