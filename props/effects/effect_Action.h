// On an effect template: may give the system and its direct children one
// random start colour, and removes the object once its particle system
// reports that it stopped (its stop action set to report).
#pragma once

#include <vector>

#include "engine/particles/Particles.h"

class effect_Action : public engine::Component, public engine::ParticleSystemStoppedHandler {
public:
    bool isEnable = false;
    bool isResetColor = false;
    std::vector<engine::Color> Colors;

    void Start() override;
    void OnParticleSystemStopped() override;
};
