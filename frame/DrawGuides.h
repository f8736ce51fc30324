// An editing aid: a 100-unit guide line centred on its object. Headless runs
// draw nothing; the component only carries its settings.
#pragma once

#include "engine/core/Core.h"

class DrawGuides : public engine::Component {
public:
    engine::Color color{0, 1, 1, 1};
};
