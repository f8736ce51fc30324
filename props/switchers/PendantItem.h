// A hanging pendant: a tap swings it out to RotMax, three legs back and
// forth, and home again; its button takes no taps until it hangs still.
#pragma once

#include "engine/core/Core.h"
#include "engine/tween/TweenHandle.h"

class PendantItem : public engine::Component {
public:
    static constexpr float kOutSeconds = 0.15f;
    static constexpr float kLegSeconds = 0.3f;
    static constexpr int kLegs = 3;

    engine::Tween rotTween;
    // Kept for scene data that names it; nothing reads it.
    int times = 0;
    float RotMax = 5;
    // Shown while it swings.
    engine::Ref<engine::GameObject> effect;

    void Start() override;
    void OnDestroy() override;
    virtual void RotMove();
    virtual void OnLoop(engine::Transform* trans);

private:
    void Settle(engine::Transform* trans);
    void SetCanClick(bool can);
};
