// A place a character left in a location: its object keeps the character's
// parent, world position, rotation and scale; the fields keep the rest.
// Listed per location in MyGlobal.characterPoints for the run only.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "characters/CharacterFace.h"
#include "engine/core/Core.h"
#include "play/CharaVessel.h"

class CharacterPoint : public engine::Component {
public:
    // Cleared when the place is used up.
    std::string characterName;
    int sortingOrder = 0;
    engine::Ref<Vessel> parentVessel;
    CharacterFace face = CharacterFace::moren;
    engine::Quaternion body_Rotate = engine::Quaternion::Identity();
    engine::Quaternion LArm_Rotate = engine::Quaternion::Identity();
    engine::Quaternion RArm_Rotate = engine::Quaternion::Identity();
    engine::Quaternion LLeg_Rotate = engine::Quaternion::Identity();
    engine::Quaternion RLeg_Rotate = engine::Quaternion::Identity();
    // Each body-part container's switch; a destroyed container reads as none.
    std::vector<std::pair<engine::Ref<CharaVessel>, bool>> charaVesselCanUse;
};
