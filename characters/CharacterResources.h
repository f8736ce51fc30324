// Resource paths the characters and dress-up code names; `validate` checks the
// bundled world holds every one.
#pragma once

#include <vector>

#include "engine/asset/NamedResources.h"

namespace CharacterResources {

// The chip catalogue as the game scene places it; also read when no scene object carries one.
inline constexpr const char* WandData = "Wand/WandData";
// The place-marker template every character copies when it leaves a location.
inline constexpr const char* CharacterPoint = "CharacterPoint";

inline const std::vector<engine::NamedResource>& All() {
    static const std::vector<engine::NamedResource> list = {{WandData, "template"}, {CharacterPoint, "template"}};
    return list;
}

}  // namespace CharacterResources
