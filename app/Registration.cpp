// Registers the game's component types with the asset format.
#include "app/Registration.h"

namespace app {

void RegisterGameComponents() {}

}  // namespace app
