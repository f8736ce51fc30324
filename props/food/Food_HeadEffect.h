// A food that puts an effect on the eater's head half a second after a mouth
// ate it; the cup twin is Cup_HeadEffect, whose timing and placing it shares.
#pragma once

#include "play/Food.h"

class Food_HeadEffect : public Food {
public:
    // The template shown on the head.
    engine::Ref<engine::GameObject> effect;

    void EatFoodCall(Vessel* target) override;
};
