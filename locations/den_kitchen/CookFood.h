// The kitchen. For now only its dish kinds, which the save record stores.
#pragma once

#include "engine/core/Component.h"
#include "engine/data/Enum.h"

class CookFood : public engine::Component {
public:
    PP_NESTED_ENUM(FoodType, none, applePie, steak);
};
