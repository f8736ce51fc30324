// A container on a floating item: what it holds takes the carrier's water
// tint while the carrier lies in water, and loses it on leaving.
#pragma once

#include "play/ICharaVessel_LoadScene.h"
#include "play/Vessel.h"

class CanInWater_Vessel : public Vessel, public ICharaVessel_LoadScene {
public:
    // The first item among the parents: the carrier.
    engine::Ref<Goods> parentGoods;

    void Start() override;
    void BackBan(Goods* chara) override;
    void BackScene(Goods* chara) override;

private:
    // A carrier still landing has no tint yet; the item then stays untinted.
    void CopyCarrierTint(Goods* item);
    static void Untint(Goods* item);
};
