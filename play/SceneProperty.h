// The main camera of the game scene and half the view size in world units.
// The half sizes are measured once and kept for the run, also after the
// location switch changes the orthographic size.
#pragma once

#include <functional>

#include "engine/camera/Camera.h"
#include "frame/MonoSingleton.h"

class SceneProperty : public MonoSingleton<SceneProperty> {
public:
    float halfScreenWidth_World = 0;   // 0 = not yet known
    float halfScreenHeight_World = 0;  // 0 = not yet known
    engine::Ref<engine::Camera> _mainCam;
    // Set by MyGlobal when it wakes.
    std::function<engine::Camera*()> SetMainCam_Func;

    // The stored camera; when it is gone, the one SetMainCam_Func gives.
    engine::Camera* MainCam();
    void SetMainCam(engine::Camera* cam) { _mainCam = cam; }

    float HalfScreenWidth_World();
    float HalfScreenHeight_World();
};
