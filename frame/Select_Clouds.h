// The hub's cloud layer: each cloud bobs 0.1 up and back, endlessly, only
// while the layer is enabled.
#pragma once

#include <vector>

#include "engine/core/Core.h"
#include "engine/tween/Tween.h"

class Select_Clouds : public engine::Component {
public:
    std::vector<engine::Tween> tweens;

    // One yoyo tween per direct child, 1.5 to 2 s each way.
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};
