// The tappable sun: a click switches day and night through its listeners,
// unless the tap's downward ray meets the wall in front of the sky.
#pragma once

#include "engine/physics/Collider2D.h"
#include "frame/CallBack.h"
#include "play/MyCollButton.h"

class Sun_Btn : public MyCollButton {
public:
    engine::Ref<engine::Collider2D> wallcoll2D;
    engine::Event<> onClickSun;

    // Replaces the button's start hook: the sun needs its collider in the scene.
    void Start() override;

private:
    void OnClick();
};
