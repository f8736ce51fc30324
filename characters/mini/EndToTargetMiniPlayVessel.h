// A tiny container that passes what is dropped on it to another container
// (a tiny shelf's surface standing in for the shelf that holds the items).
#pragma once

#include "characters/mini/MiniPlayVessel.h"

class EndToTargetMiniPlayVessel : public MiniPlayVessel {
public:
    // Receives what is dropped here.
    engine::Ref<Vessel> targetVessel;

    // Out again at once, then into the target at this container's landing
    // point, or down to the ground line when the target refuses it.
    void HowDoInVessel(Goods* inGoods, engine::Vector3 dropPos) override;
    void Reset() override;
};
