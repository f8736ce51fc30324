// A hopping loading figure; one of `ren` is shown at a time and the next one
// takes over after every hop.
#pragma once

#include <vector>

#include "engine/core/Core.h"
#include "engine/tween/Tween.h"

class LoadingAnim : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> ren;
    int nowIndex = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void HideAll();

private:
    engine::Routine Loop();
    void ShowCurrent();
    float restY_ = 0;
    engine::Tween moveTween_;
    engine::Tween scaleTween_;
};
