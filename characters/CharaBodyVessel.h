// The body: takes nothing by drop; garments find its hit point themselves.
// Switching it off also stops the character being dressed.
#pragma once

#include "play/CharaVessel.h"

class CharaBodyVessel : public CharaVessel {
public:
    bool CanInVessel(Goods*) override { return false; }
    void SetVesselCanUse(bool canUse) override;
    engine::Transform* HitPointTf() override;

private:
    engine::Ref<engine::GameObject> _hitBodyPoint;
};
