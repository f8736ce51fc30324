// The food kinds a mouth refuses; an empty list refuses nothing.
#pragma once

#include <vector>

#include "engine/core/Core.h"
#include "play/FoodEnum.h"

class CantEatTitle : public engine::Component {
public:
    std::vector<FoodEnum> CantEat;
};
