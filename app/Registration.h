#pragma once

#include <vector>

#include "engine/asset/NamedResources.h"

namespace app {

// Every game component type the scene files may name.
void RegisterGameComponents();

// Every resource path the game's code names as a constant.
std::vector<engine::NamedResource> GameResourcePaths();

}  // namespace app
