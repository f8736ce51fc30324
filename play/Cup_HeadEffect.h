// A cup whose drink shows an effect on the drinker's head half a second later.
#pragma once

#include "play/Cup.h"

class Cup_HeadEffect : public Cup {
public:
    static constexpr float kEffectDelay = 0.5f;
    static constexpr float kBelowHead = 0.1f;

    // The template shown on the head.
    engine::Ref<engine::GameObject> effect;

    void ToHitVesselOnDrag() override;
};
