// A parallax layer of a location: between its location's CloseLoading and
// the GetMyData of leaving it, it moves against the camera by moveSpeed
// (positive: a near layer, negative: a far one). The start points are taken
// anew on each arrival, so the layer stays continuous with the camera x the
// location restores.
#pragma once

#include "engine/core/Core.h"
#include "frame/SceneNameType.h"

class MoveBg : public engine::Component {
public:
    float moveSpeed = 0.2f;
    // Only x follows the camera.
    bool justX = true;
    SceneNameType nameType = SceneNameType::None;
    engine::Vector2 camStartPos_World;
    engine::Vector2 startPos_World;
    bool isInit = false;

    // Takes the current location as its own and subscribes to CloseLoading and GetMyData.
    void Start() override;
    // Runs after every update, tween and routine, so it sees the camera where the frame left it.
    void LateUpdate() override;

private:
    void OnCloseLoading(SceneNameType location);
    void OnGetMyData();
};
