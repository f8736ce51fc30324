#pragma once

namespace app {

// Every game component type the scene files may name.
void RegisterGameComponents();

}  // namespace app
