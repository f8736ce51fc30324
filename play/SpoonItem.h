// A spoon on a toy; with soup on it a mouth under it eats. So far what the
// dragged toy reads and calls.
#pragma once

#include "engine/core/Core.h"

class SpoonItem : public engine::Component {
public:
    bool IsSoup = false;
    virtual void EatFood() { IsSoup = false; }
};
