// One record of the chip catalogue: where a chip sits on the wand, how it is
// drawn and, for lights, the colour it gives the wand's light.
#pragma once

#include <string>

#include "characters/wand/WandChipType.h"
#include "engine/data/JsonBinding.h"
#include "engine/math/Math.h"

struct WandChipDetails {
    WandChipType chipType = WandChipType::stick;
    std::string chipName;
    engine::Vector3 lPos;
    int sortingOrder = 0;
    // Hex digits without '#'; read only for lights.
    std::string hexColor;
    PP_JSON_FIELDS(WandChipDetails, chipType, chipName, lPos, sortingOrder, hexColor)
};
