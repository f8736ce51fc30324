// A slow breathing pulse of the uniform scale between 1 and 0.85, after a pause.
#pragma once

#include "engine/core/Core.h"

class scale : public engine::Component {
public:
    static constexpr float kMax = 1.0f;
    static constexpr float kMin = 0.85f;

    float Value = 1;
    float speed = 0.6f;
    float scaletiem = 2;
    float time = 0;

    void Update() override;

private:
    bool shrinking_ = true;
};
