// The glow behind a collected quest item ("Effect/ShowSpecial"): while shown
// "guang" grows in and turns, and the optional showObj pops in after it.
#pragma once

#include "engine/core/Core.h"
#include "engine/tween/Tween.h"

namespace DezoEffect {

class ShowSpecial : public engine::Component {
public:
    static constexpr float kGrowSeconds = 0.5f;
    static constexpr float kShowDelay = 0.2f;
    static constexpr float kShowSeconds = 0.3f;

    engine::Ref<engine::GameObject> showObj;
    bool isInit = false;
    engine::Ref<engine::GameObject> guang_Tf;
    engine::Tween scaleTween;
    engine::Tween rotateTween;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Init();
    // Killed with the glow's, so a late pop-in cannot undo the disable.
    engine::Tween showTween_;
};

}  // namespace DezoEffect
