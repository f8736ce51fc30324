// Any touchable object that leads in at once, with no opening step.
#pragma once

#include "frame/SceneNameType.h"
#include "play/TouchItem.h"

class Main_LoadScene : public TouchItem {
public:
    SceneNameType targetSceneName = SceneNameType::None;

    // Follows its clicks.
    void Start() override;
    void Enter();
};
