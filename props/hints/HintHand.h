// A pointing hand that taps a spot over and over, each press ending in a
// small burst: 0.2 s still, a 0.3 s press, a pause and a 0.3 s lift, 1.8 s
// a tap. The tapping runs on the persistent host and stops only through
// StopClickHint or the component's destruction.
#pragma once

#include "engine/core/Core.h"
#include "engine/particles/Particles.h"
#include "engine/tween/Tween.h"
#include "frame/CallBack.h"

class HintHand : public engine::Component {
public:
    static constexpr float kLiftedZ = -20;
    static constexpr float kMoveSeconds = 0.3f;
    static constexpr float kPressDelay = 0.2f;
    static constexpr float kDownHold = 1;
    static constexpr float kUpHold = 0.8f;

    engine::Ref<engine::ParticleSystem> Click_Partic;
    engine::Ref<engine::GameObject> hand_Tf;
    engine::Tween handRotateTween;
    engine::Coroutine clickCoro;

    // Authoring preset: the particles of "ClickHint" and the child "Hand".
    void Reset();
    void OnDestroy() override;

    virtual void HandsDown(float delayDown, bool showClickEffect);
    virtual void HandsUp(float delayUp, CallBack<> onUped);
    virtual void ClickHint();
    virtual void StopClickHint();

private:
    static engine::Routine Tapping(engine::Ref<HintHand> self);
};
