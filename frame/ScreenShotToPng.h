// Captures the screen into "Screenshot.png" in the data folder when it starts.
#pragma once

#include "engine/core/Core.h"

class ScreenShotToPng : public engine::Component {
public:
    static constexpr const char* kFileName = "Screenshot.png";
    void Start() override;
};
