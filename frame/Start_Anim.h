// The title screen controller of the scene "Start": waits for the privacy and
// tracking steps, starts the maker services in their fixed order, plays the
// logo video, then shows the title and wires the start button.
#pragma once

#include <vector>

#include "engine/core/Core.h"
#include "engine/render/SpriteRenderer.h"

class MyCollButton;

class Start_Anim : public engine::Component {
public:
    static constexpr const char* kStartEvent = "开始按钮";
    static constexpr const char* kLoadingScene = "Loading";

    engine::Ref<MyCollButton> startBtn;
    // The opening comic; inactive until the first start press of a record.
    engine::Ref<engine::GameObject> opAnim;
    // The interface groups; element 0 is shown while the logo plays.
    std::vector<engine::Ref<engine::GameObject>> UIs;
    engine::Ref<engine::GameObject> renwu1;
    // The child "StartImg" of the start button, tinted while pressed.
    engine::Ref<engine::SpriteRenderer> startSR;

    void Awake() override;
    void Start() override;

    // The logo has ended: shows the title and wires the start button.
    void PlayStartAnim();
    // Widens the camera for screens taller than 16:9. Not called by the flow.
    void FitScreen();
    // World distance from the view's centre to its corner; also logged.
    engine::Vector2 GetHalfScreenWH_W();

private:
    engine::Routine StartRoutine();
    void OnStartDown();
    void OnStartUp();
    void OnStartPress();
    bool wired_ = false;
};
