// Spins an object about z by a fixed angle each frame.
#pragma once

#include "engine/core/Core.h"

class Translate : public engine::Component {
public:
    static constexpr float kDegreesPerFrame = 3;
    engine::Ref<engine::GameObject> G;

    void Update() override;
};
