// A switch for a row of lamps: a tap lights or darkens them one after another
// and steps the location's light level once.
#pragma once

#include <vector>

#include "engine/core/Core.h"
#include "play/MyCollButton.h"

class OpenLightOrder : public MyCollButton {
public:
    bool isLighting = true;
    float spacing = 0.2f;
    std::vector<engine::Ref<engine::GameObject>> lightObjs;

    // Replaces the button's start hook, so the switch needs its collider in the scene.
    void Start() override;

    // Runs on the persistent host, so a lamp row left half-changed by a location
    // switch still ends with the button taking clicks again.
    void OpenCloseLight(bool isOpen, float spacing);

private:
    void OnClick();
    static engine::Routine Toggle(engine::Ref<OpenLightOrder> self, bool isOpen, float spacing);
};
