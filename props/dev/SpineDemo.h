// A figure demo: each enable starts a 0.5 s wait on the persistent routine
// host that ends with nothing.
#pragma once

#include "engine/core/Core.h"

class SpineDemo : public engine::Component {
public:
    // Set in scenes; nothing reads it.
    int spinIndex = 1;

    void OnEnable() override;
};
