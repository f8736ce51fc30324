// Widens an orthographic camera on screens narrower than the design aspect,
// so the full design width stays visible.
#pragma once

#include "engine/core/Core.h"

class CamMatchWidth : public engine::Component {
public:
    float width = 1920;
    float height = 1080;
    bool isExpand = false;

    void Awake() override;
};
