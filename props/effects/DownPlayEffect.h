// Plays a sound and particles on the press of an item or, on other objects,
// of a button (added when missing).
#pragma once

#include "engine/particles/Particles.h"
#include "frame/SoundType.h"
#include "engine/core/Core.h"

class DownPlayEffect : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> par;
    SoundType soundType = SoundType::none;

    void Start() override;

private:
    void OnDown();
};
