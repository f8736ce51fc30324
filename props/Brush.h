// A brush of the MyPainter box: its UI button chooses it, or unchooses it when
// it is already chosen.
#pragma once

#include "props/PaintBrush.h"

class MyPainter;

class Brush : public PaintBrush<Brush, MyPainter, int> {
public:
    // How far (local y) a chosen brush stands above its resting place.
    static constexpr float kRaise = 20;

protected:
    void Subscribe() override;
};
