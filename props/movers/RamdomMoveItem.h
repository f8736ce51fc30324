// A child of a RandomMove that drifts, each time it is switched on, to one
// random point of its parent's rectangle in 5 s.
#pragma once

#include "engine/core/Core.h"
#include "engine/tween/Tween.h"

class RamdomMoveItem : public engine::Component {
public:
    engine::Tween MoveTweener;

    void OnEnable() override;
    void OnDisable() override;
};
