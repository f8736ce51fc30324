// Data of a door: the location behind it and whether it stands open.
#pragma once

#include "engine/core/Core.h"
#include "frame/SceneNameType.h"

class DoorType : public engine::Component {
public:
    SceneNameType nextSceneNameType = SceneNameType::None;
    bool isDoorOpen = false;
    // The state a sprite door returns to at every location entry.
    bool defaultIsOpen = false;
};
