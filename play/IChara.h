// What seats, beds, doors and place markers ask of a character. Landings
// also read it as a mark: a character keeps its whole layout rectangle on a
// container and sits lower on a chair.
#pragma once

#include "engine/math/Math.h"

class Vessel;

class IChara {
public:
    virtual ~IChara() = default;
    // Bends the legs for a seat.
    virtual void SitDown() = 0;
    // Limbs turn back to rest.
    virtual void ResetLimbsRotate() = 0;
    // Out of the tray to a world point, into `parentVessel` or else through the drop test.
    virtual void PutInScene(engine::Vector3 targetPosW, Vessel* parentVessel) = 0;
    // Into the tray's row, in the slot its world x gives.
    virtual void PutInBanShi() = 0;
};
