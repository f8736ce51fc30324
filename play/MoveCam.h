// Camera panning. So far only the camera path and its height lookup, which
// the location-enter handler and MyGlobal.MoveY read; the finger panning,
// rebound and coasting come with the touch dispatch.
#pragma once

#include <vector>

#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "frame/MonoSingleton.h"

class MoveCam : public MonoSingleton<MoveCam> {
public:
    // Transforms are held through their objects' handles.
    engine::Ref<engine::GameObject> _camPath_Tf;
    std::vector<engine::Ref<engine::GameObject>> camPathPoints;

    bool canUse = false;
    bool ignoreUI = false;
    int fingerID = -1;

    // Offered by the touch dispatcher: a new touch no movable item took, and
    // every ending touch.
    void TouchDown(const engine::Touch& touch);
    void TouchUp(const engine::Touch& touch);
    // Ends panning now.
    void ForceTouchUp();
    void SetCanUse(bool canUse);
    void SetIgnoreUI(bool isIgnoreUI) { ignoreUI = isIgnoreUI; }

    engine::Transform* camPath_Tf() const { return _camPath_Tf ? _camPath_Tf->transform() : nullptr; }
    // Stores the path and rebuilds its points from the children, in child order.
    void SetCamPath_Tf(engine::Transform* path);

    // The path's height at the main camera's x; the camera's y without a path.
    float GetYPosInLine();
    float GetYPosInLine(float camPosX_W);
};
