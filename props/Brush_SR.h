// A brush of the sprite painter's box: a UI button or a clickable collider on
// its object chooses it, or unchooses it when it is already chosen.
#pragma once

#include "props/PaintBrush.h"

class MyPainter_SR;

class Brush_SR : public PaintBrush<Brush_SR, MyPainter_SR, float> {
public:
    // How far (local y, world units) a chosen brush stands above its resting place.
    static constexpr float kRaise = 0.2f;

    virtual void OnClick();

protected:
    void Subscribe() override;
    void OnClicked() override { OnClick(); }
};
