/*
 * Keeps at most one brush raised and copies its settings to the wall, so later lines use them
 * while finished ones are not touched.
 */
#include "props/DR_MyPaint_Line.h"

#include "engine/log/Log.h"
#include "props/DR_Brush_Line.h"
#include "props/DR_Paint_LineRenderer.h"

DR_Paint_LineRenderer* DR_MyPaint_Line::Paint() {
    if (!paint_) paint_ = gameObject()->GetComponentInChildren<DR_Paint_LineRenderer>(true);
    return paint_.Get();
}

void DR_MyPaint_Line::ChooseBrush(DR_Brush_Line* choosedBrush, bool canPaint) {
    // The chosen brush is lowered too, so that its raise starts from its rest place and does not
    // add up.
    for (auto& b : brushes)
        if (DR_Brush_Line* brush = b.Get()) brush->SetChoose(false);
    DR_Paint_LineRenderer* wall = Paint();
    if (!wall) {
        engine::LogWarning("DR_MyPaint_Line: no wall under " + gameObject()->name());
        return;
    }
    wall->canDraw = canPaint;
    if (!canPaint || !choosedBrush) return;
    choosedBrush->SetChoose(true);
    wall->brushSize = choosedBrush->brushSize;
    wall->choosedColor = choosedBrush->color;
}
