// Head-wear kinds and what the head needs of a head-wear item: its kinds and
// the switch between its held and worn colliders. An item without them
// counts as a hat.
#pragma once

#include <vector>

#include "engine/data/Enum.h"

PP_ENUM(TouShiType, hat, glasses, eyeMask, faceMask);

class IHeadWear {
public:
    virtual ~IHeadWear() = default;
    virtual const std::vector<TouShiType>& TouShiTypes() = 0;
    // Worn colliders on the head, held ones off it.
    virtual void EnableColl(bool isInTou) = 0;
};
