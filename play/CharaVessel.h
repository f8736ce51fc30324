// A container on a character's body part. So far what dragged items and the
// drop call.
#pragma once

#include "play/Vessel.h"

class CharaVessel : public Vessel {
public:
    // Takes an item the drop offers; the body part decides in CanInVessel
    // whether it is close enough.
    virtual void PutInVessel(Goods* inGoods) { InVessel(inGoods); }
    // A mouth eats the food the item brings.
    virtual void EatFood(Goods*) {}
};
