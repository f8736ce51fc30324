// Where a character dropped into a door comes out in this location, when it
// came from one of the listed locations.
#pragma once

#include <vector>

#include "engine/core/Core.h"
#include "frame/SceneNameType.h"

class CharacterThroughDoorPoint : public engine::Component {
public:
    std::vector<SceneNameType> lastSceneName;
    // The arriving character's sorting order.
    int sortingOrder = 0;
};
