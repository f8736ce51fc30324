// A brush of the MyPaint_Line box: its UI button chooses it, or unchooses it when
// it is already chosen.
#pragma once

#include "props/PaintBrush.h"

class MyPaint_Line;

class Brush_Line : public PaintBrush<Brush_Line, MyPaint_Line, float> {
public:
    // How far (local y) a chosen brush stands above its resting place.
    static constexpr float kRaise = 20;

protected:
    void Subscribe() override;
};
