// Location identifiers. Location root objects in the game scene and the
// location templates under "SceneObjs/" bear these names.
#pragma once

#include "engine/data/Enum.h"

PP_ENUM(SceneNameType, None, Loading, SelectRoom, ElvesHole, GroundBase, Dungeon, UndergroundLab, Remains, DragonDen,
        DesignWand, CookFood, StartGame);
