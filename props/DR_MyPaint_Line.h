// The wall's brush box: choosing a brush sets the wall's line colour and
// width; choosing none switches drawing off.
#pragma once

#include <vector>

#include "engine/core/Core.h"

class DR_Brush_Line;
class DR_Paint_LineRenderer;

class DR_MyPaint_Line : public engine::Component {
public:
    // Filled by the brushes as they start, in start order.
    std::vector<engine::Ref<DR_Brush_Line>> brushes;

    // The first wall among the descendants, found on first use and kept.
    DR_Paint_LineRenderer* Paint();
    void ChooseBrush(DR_Brush_Line* choosedBrush, bool canPaint);

private:
    engine::Ref<DR_Paint_LineRenderer> paint_;
};
