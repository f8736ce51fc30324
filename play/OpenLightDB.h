// A lamp switch animated by an armature among its children; the clicks come
// from the MyCollButton on the same object.
#pragma once

#include <string>

#include "engine/core/Core.h"
#include "engine/media/ArmatureComponent.h"

class OpenLightDB : public engine::Component {
public:
    std::string startAnimName;
    bool isOpenBackPlay = false;
    std::string toOpenName;
    std::string openedName;
    bool isCloseBackPlay = false;
    std::string toCloseName;
    std::string closedName;
    // The lamp is taken as lit: the first click turns it off.
    bool isOpen = true;
    engine::Ref<engine::ArmatureComponent> UAC;

    void Start() override;

    void OnClick();

private:
    void OnComplete(const std::string& type, const engine::ArmatureEventObject& e);
    void PlayOnce(const std::string& name, bool backward);
};
