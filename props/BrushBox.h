// What the three brush boxes share: the painter on the box or below it, and
// the brushes that signed in as they started. Choosing hands the brush's size
// and colour to the painter; choosing nothing stops painting.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Core.h"

template <class Painter, class BrushT>
class BrushBox : public engine::Component {
public:
    std::vector<engine::Ref<BrushT>> brushes;

    // Found on first use and kept.
    Painter* Paint() {
        if (!paint_) paint_ = gameObject()->template GetComponentInChildren<Painter>();
        return paint_.Get();
    }

    void ChooseBrush(BrushT* choosedBrush, bool canPaint) {
        if (canPaint && !choosedBrush) {
            engine::LogWarning(gameObject()->name() + ": ChooseBrush without a brush; nothing changes");
            return;
        }
        for (const auto& b : brushes)
            if (b) b->SetChoose(false);
        Painter* painter = Paint();
        if (!painter) {
            engine::LogWarning(gameObject()->name() + ": no painter on the brush box or below it");
            return;
        }
        painter->canDraw = canPaint;
        if (!canPaint) return;
        choosedBrush->SetChoose(true);
        painter->brushSize = choosedBrush->brushSize;
        painter->choosedColor = choosedBrush->color;
    }

private:
    engine::Ref<Painter> paint_;
};
