// The interface back button. It is its own click source (a MyCollButton, as
// the scene data binds it) and leads back like a BackScene. In the hub it
// leads forward to the start page instead. A finished dish makes it pulse
// until the next click.
#pragma once

#include "engine/tween/Tween.h"
#include "frame/SceneNameType.h"
#include "play/MyCollButton.h"

class Back_Btn : public MyCollButton {
public:
    SceneNameType backSceneName = SceneNameType::None;
    // The button the click listener sits on: this one.
    engine::Ref<MyCollButton> backBtn;
    engine::Tween pulseTween;

    // Its click plays the back sounds itself, not the button's press sound.
    Back_Btn() { clickPlaySound = false; }

    // The button's start step, then the listeners: startLoadingScene makes it
    // usable again, a click goes back, winFood starts the pulse.
    void Start() override;

    // Plays BackBtn, then goes back to backSceneName.
    virtual void GoBack();
    void SetBtnCanUse(bool canUse);
    // The winFood listener: scale 1.2 in 0.5 s and back, endlessly.
    void EndFoo();

private:
    void OnBackClick();
    void OnStartLoadingScene();
};
