// The host of the frame canvas's full-screen panels: pops a panel in over a
// dark mask and out again.
#pragma once

#include <utility>
#include <vector>

#include "engine/core/Core.h"
#include "engine/tween/Tween.h"
#include "frame/CallBack.h"
#include "frame/MonoSingleton.h"

class Game : public MonoSingleton<Game> {
public:
    static constexpr float kPopSeconds = 0.3f;

    engine::Ref<engine::GameObject> endVideo;
    engine::Ref<engine::GameObject> TimeAD_Panel;
    engine::Ref<engine::GameObject> darkMask02;

    // Finds the panels by child name, inactive ones included.
    void Start() override;

    // Pops `panel` in (isShow) or out; `finishHide` runs when a hide ends,
    // before the panel and the mask go off. A new call on the same panel kills
    // its running pop without completing it.
    void ShowHideObj(engine::GameObject* panel, bool isShow, CallBack<> finishHide);

private:
    engine::Tween& ScaleTweenOf(engine::GameObject* panel);
    std::vector<std::pair<engine::Ref<engine::GameObject>, engine::Tween>> scaleTweens_;
};
