// Keeps the camera on a target's x, within the fixed bounds of its location.
#pragma once

#include "engine/core/Core.h"

class CameTaget : public engine::Component {
public:
    static constexpr float kMinX = -0.3f;
    static constexpr float kMaxX = 89.35f;

    engine::Ref<engine::GameObject> Target;
    engine::Vector3 offset;

    void Update() override;
};
