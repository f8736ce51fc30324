// A ride seat: the rider's far leg ("LLeg") is hidden while it rides, also
// across a stay in the character tray.
#pragma once

#include "play/Chair.h"
#include "play/ICharaVessel_LoadScene.h"

class Chair_RideHorse : public Chair, public ICharaVessel_LoadScene {
public:
    static constexpr const char* kFarLeg = "LLeg";

    void Start() override;
    void BackBan(Goods* chara) override;
    void BackScene(Goods* chara) override;

private:
    static void ShowFarLeg(Goods* chara, bool shown);
};
