// The back: wears one wing, its "Point" child 0.05 behind the back; a second
// wing pushes the first out toward the middle of the screen.
#pragma once

#include "play/CharaVessel.h"

class CharaWingVessel : public CharaVessel {
public:
    void Start() override;
    bool CanInVessel(Goods* inGoods) override;
    void PutInVessel(Goods* inGoods) override { InWing(inGoods); }
    void InWing(Goods* inGoods);
};
