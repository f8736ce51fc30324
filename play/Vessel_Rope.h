// A rope a character hangs on by one arm, on the side of the rope it was
// dropped on, at the drop height kept within the rope's ends.
#pragma once

#include "play/Vessel.h"

class Vessel_Rope : public Vessel {
public:
    static constexpr float kBodyTurn = 22;
    static constexpr float kArmTurn = 80;
    static constexpr float kSideX = 0.15f;

    float duration = 0.3f;

    void HowDoInVessel(Goods* inGoods, engine::Vector3 dropPos) override;
    void Reset();
};
