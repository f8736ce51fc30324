// Registers the game's component types with the asset format.
#include "app/Registration.h"

#include "engine/EngineTypes.h"
#include "frame/AudioRegistration.h"
#include "frame/Registration.h"
#include "services/Registration.h"

namespace app {

void RegisterGameComponents() {
    engine::RegisterEngineTypes();
    RegisterFrameKernel();
    RegisterFrameAudio();
    RegisterServiceStandIns();
}

}  // namespace app
