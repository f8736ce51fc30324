// Pulses a picture's alpha between 0.3 and 1 (from 0 at first).
#pragma once

#include "engine/core/Core.h"
#include "engine/ui/Image.h"

class SpriteAlpha : public engine::Component {
public:
    static constexpr float kLow = 0.3f;

    engine::Ref<engine::Image> Logo;
    float Speed = 0.8f;

    void Update() override;
    float alpha() const { return alpha_; }

private:
    float alpha_ = 0;
    bool rising_ = true;
};
