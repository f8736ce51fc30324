// The start page's button: goes back to backSceneName (None: the location
// the page was entered from).
#pragma once

#include "engine/core/Core.h"
#include "frame/SceneNameType.h"
#include "play/MyCollButton.h"

class StartGame : public engine::Component {
public:
    engine::Ref<MyCollButton> startBtn;
    SceneNameType backSceneName = SceneNameType::None;

    // Follows startBtn's clicks.
    void Start() override;
    void OnStartClick();
};
