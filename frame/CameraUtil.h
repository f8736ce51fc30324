// Scales the orthographic size of its camera by the screen's aspect against
// the design resolution, halved.
#pragma once

#include "engine/core/Core.h"

class CameraUtil : public engine::Component {
public:
    float width = 1920;
    float height = 1080;

    void Awake() override;
};
