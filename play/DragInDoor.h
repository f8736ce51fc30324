// A door for characters: one dropped into it goes through to the location
// its DoorType names and waits in the character tray for the arrival.
// While a switch is under way the door takes nothing, so a second drop goes
// to the next container or the ground instead of starting another switch.
#pragma once

#include "engine/routine/Routine.h"
#include "play/Vessel.h"

class DragInDoor : public Vessel {
public:
    static constexpr float kToTrayDelay = 0.5f;

    void Start() override;
    // Only characters, and none during a switch.
    bool CanInVessel(Goods* inGoods) override;
    void Reset();

private:
    void ThroughDoor(Goods* inGoods);
    void ToTray(Goods* inGoods);
};
