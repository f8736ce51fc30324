// Enters nextSceneName as soon as it starts.
#pragma once

#include "engine/core/Core.h"
#include "frame/SceneNameType.h"

class demoGame : public engine::Component {
public:
    SceneNameType nextSceneName = SceneNameType::None;

    void Start() override;
};
