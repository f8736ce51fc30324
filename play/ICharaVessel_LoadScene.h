// A container that keeps its look while the character resting in it waits in
// the character tray: BackBan runs when the place is written on leaving a
// location, BackScene when it is restored on the next visit.
#pragma once

class Goods;

class ICharaVessel_LoadScene {
public:
    virtual ~ICharaVessel_LoadScene() = default;
    virtual void BackBan(Goods* chara) = 0;
    virtual void BackScene(Goods* chara) = 0;
};
