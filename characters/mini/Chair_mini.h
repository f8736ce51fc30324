// A tiny chair: seats a tiny figure or a character lower than its surface; a
// character sits down on it and relaxes its limbs when taken off.
#pragma once

#include "characters/mini/MiniPlayVessel.h"

class Chair_mini : public MiniPlayVessel {
public:
    // How much lower than the surface point a seated figure ends.
    float charaMoveDownY = 0.75f;

    void Start() override;
    // Items without a character interface are left alone.
    void CharacterSitDown(Goods* tran, bool isSitDown);
    // The ordinary landing point and depth, lowered for figures, then the
    // chair's own motion to it.
    void HowDoInVessel(Goods* inGoods, engine::Vector3 dropPos) override;
    void Reset() override;
};
