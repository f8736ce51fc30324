/*
 * Moves alpha by Speed per second, turning at 1 and at kLow, and tints the picture with it.
 */
#include "frame/SpriteAlpha.h"

void SpriteAlpha::Update() {
    float step = engine::Time::deltaTime() * Speed;
    if (rising_) {
        alpha_ += step;
        if (alpha_ >= 1) rising_ = false;
    } else {
        alpha_ -= step;
        if (alpha_ <= kLow) rising_ = true;
    }
    if (engine::Image* logo = Logo.Get()) logo->SetColor(engine::Color(1, 1, 1, alpha_));
}
