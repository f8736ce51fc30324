// Blows pooled copies of a bubble template under itself at random points
// between its children "left" and "right", one every 1 to 2.5 s; the first
// on the first frame. A copy's z equals its y, so lower bubbles lie nearer.
#pragma once

#include "engine/core/Core.h"

class effect_QPrandon : public engine::Component {
public:
    static constexpr float kMinGap = 1;
    static constexpr float kMaxGap = 2.5f;

    engine::Ref<engine::GameObject> item;
    // Children 0 and 1 when not set.
    engine::Ref<engine::GameObject> left;
    engine::Ref<engine::GameObject> right;
    float Playtime = 0;
    float EndTime = 0;

    void Awake() override;
    void Update() override;

    // One copy; none when there is no template.
    engine::GameObject* NewObj();
};
