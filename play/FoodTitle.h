// The food-kind tag on a cup, a food or a prop. While enabled, its object's 3D
// colliders are listed under its kind in the food registry, so pourers,
// spoons, mouths and the combining find items of a kind under a point.
#pragma once

#include "engine/core/Core.h"
#include "engine/math/Math.h"
#include "play/FoodEnum.h"

class FoodTitle : public engine::Component {
public:
    FoodEnum foodType = FoodEnum::other;
    // May be taken as a combining or stacking partner.
    bool canComplate = true;
    // The colour a coloured-soup pot takes from this ingredient.
    engine::Color foodColor{0, 0, 0, 1};

    void OnEnable() override;
    void OnDisable() override;
};
