// A marker component without fields.
#pragma once

#include "engine/core/Core.h"

class SceneLoaded : public engine::Component {
public:
    void OnEnable() override {}
};
