// Registers the game's component types with the asset format.
#include "app/Registration.h"

#include "app/AppIdentity.h"

#include "characters/CharacterResources.h"
#include "characters/Registration.h"
#include "characters/authoring/Registration.h"
#include "engine/EngineTypes.h"
#include "frame/AudioRegistration.h"
#include "frame/DoorRegistration.h"
#include "frame/PeripheryRegistration.h"
#include "frame/Registration.h"
#include "frame/StartRegistration.h"
#include "frame/SwitchRegistration.h"
#include "locations/islands/Registration.h"
#include "play/Registration.h"
#include "play/ResourcePaths.h"
#include "props/Registration.h"
#include "services/Registration.h"

namespace app {

// One process may call this more than once: ValidateAssets calls it and then
// ValidateNamedResources does so again. Each registration below must therefore tolerate being
// repeated.
void RegisterGameComponents() {
    // Sets defaults only; the values reach the current AppInfo through AppInfo::Reset.
    InstallAppIdentity();
    engine::RegisterEngineTypes();
    RegisterFrameKernel();
    RegisterFrameAudio();
    RegisterFramePeriphery();
    RegisterServiceStandIns();
    RegisterFrameSwitch();
    RegisterFrameStart();
    RegisterPlayCore();
    RegisterFrameDoors();
    RegisterCharacters();
    RegisterAuthoringTools();
    RegisterProps();
    RegisterIslands();
}

// Play paths come first, then character paths. Nothing is merged, so a path in both lists appears
// twice.
std::vector<engine::NamedResource> GameResourcePaths() {
    std::vector<engine::NamedResource> all;
    for (const auto& r : PlayResources::All()) all.push_back(r);
    for (const auto& r : CharacterResources::All()) all.push_back(r);
    return all;
}

}  // namespace app
