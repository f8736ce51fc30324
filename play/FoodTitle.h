// The food-kind tag on a food item. Its registration with the food
// registries comes with the food items.
#pragma once

#include "engine/core/Core.h"
#include "play/FoodEnum.h"

class FoodTitle : public engine::Component {
public:
    FoodEnum foodType = FoodEnum::other;
};
