// A toy that melts some seconds after it is picked up: it fades out, is let
// go if still held, leaves its container and comes back at its start place.
#pragma once

#include "engine/core/Core.h"
#include "engine/tween/TweenHandle.h"

class Toys;

class Toys_Ablation : public engine::Component {
public:
    float Ablation_DelayTime = 5;
    float Ablation_Time = 1;
    // A melt is under way; touch-downs meanwhile start nothing.
    bool Ablation_Bool = false;
    // The wait before the fade, on the persistent host.
    engine::Coroutine ablation_Coro;

    void Start() override;
    void OnDestroy() override;

protected:
    virtual void OnTouchDown();
    // The fade is over: release, leave the container, rebuild, opaque again.
    virtual void EndAblation();

private:
    void StartFade();
    engine::Ref<Toys> toy_;
    engine::Tween fade_;
};
