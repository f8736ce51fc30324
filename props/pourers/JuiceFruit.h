// The juice a fruit makes in the juice press.
#pragma once

#include "engine/core/Core.h"
#include "props/pourers/JuiceMachine.h"

class JuiceFruit : public engine::Component {
public:
    JuiceMachine::JuiceFruitType juiceFruitType = JuiceMachine::JuiceFruitType::orange;

    // The authoring preset: the fruit fits the press.
    void Reset();
};
