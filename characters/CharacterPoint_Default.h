// A first-visit place: the first time its location is entered it takes the
// named character out of the tray's row to this point, then destroys itself.
#pragma once

#include <string>

#include "engine/core/Core.h"
#include "frame/SceneNameType.h"
#include "play/Vessel.h"

class CharacterPoint_Default : public engine::Component {
public:
    engine::Ref<Vessel> parentVessel;
    std::string charaName;

    // Listens for the entry into its location.
    void Start() override;
    void OnLoadSceneDone(SceneNameType scene);
};
