// A lamp switch: a click toggles the lamp picture (its first child) and steps
// its location's light level.
#pragma once

#include "play/MyCollButton.h"

class OpenLight : public MyCollButton {
public:
    // none plays clickLight.
    SoundType playSound = SoundType::none;
    bool isLighting = true;
    engine::Ref<engine::GameObject> lightObj;

    // Replaces the button's start hook, so the lamp needs its collider in the
    // scene. A lamp that starts unlit darkens its location by one step.
    void Start() override;

    virtual void SwitchLight();

private:
    void OnClick();
};
