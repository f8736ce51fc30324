// A glow ("guang") that grows in and turns 90 degrees a second while shown.
// The turn is one tween per object, made once and restarted or rewound.
#pragma once

#include "engine/core/Core.h"
#include "engine/tween/Tween.h"

namespace DezoEffect {

class SpecialEffect : public engine::Component {
public:
    static constexpr float kGrowSeconds = 0.5f;

    bool isInit = false;
    engine::Ref<engine::GameObject> guang_Tf;
    engine::Tween scaleTween;
    engine::Tween rotateTween;

    void Start() override;

    virtual void PlayEffect();
    virtual void StopEffect();

private:
    void Init();
};

// The endless turn of `glow`, paused; shared with ShowSpecial.
engine::Tween MakeGlowTurn(engine::Transform* glow);

}  // namespace DezoEffect
