// A container on a character's body part. So far what dragged items call.
#pragma once

#include "play/Vessel.h"

class CharaVessel : public Vessel {
public:
    // A mouth eats the food the item brings.
    virtual void EatFood(Goods*) {}
};
