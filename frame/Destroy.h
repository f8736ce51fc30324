// Destroys its object once tiem seconds have passed.
#pragma once

#include "engine/core/Core.h"

class Destroy : public engine::Component {
public:
    float tiem = 0;

    void Update() override;
};
