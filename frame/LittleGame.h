// Keeps a fresh copy of a mini-game alive while its location is current.
#pragma once

#include "engine/core/Core.h"
#include "frame/SceneNameType.h"

class LittleGame : public engine::Component {
public:
    engine::Ref<engine::GameObject> game_Obj;
    SceneNameType thisSceneType = SceneNameType::None;
    engine::Ref<engine::GameObject> go;

    void Awake() override;

private:
    void OnLoadSceneDone(SceneNameType sceneName);
};
