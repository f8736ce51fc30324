// A container that passes what it receives on: to its target container when
// that takes it, else through a fresh drop test or down to the ground line.
#pragma once

#include "play/Vessel.h"

class EndToTargetVessel : public Vessel {
public:
    engine::Ref<Vessel> targetVessel;
    // With no taker, run the drop test again instead of falling to the ground.
    bool isReInVessel = false;

    // The forward, in place of the landing.
    void HowDoInVessel(Goods* inGoods, engine::Vector3 dropPos) override;
    // The authoring preset: landing moves nothing.
    void Reset();
};
