// A sun that crosses the sky as the camera pans: it reaches sunEndPosX when
// the camera reaches the location's right end, and keeps to the height of its
// path on the way.
#pragma once

#include <vector>

#include "engine/core/Core.h"
#include "frame/SceneNameType.h"

class SunTfMove : public engine::Component {
public:
    // The sun's world x when the camera is fully right.
    float sunEndPosX = 0;
    // The sun's path, left to right, in world space.
    std::vector<engine::Ref<engine::GameObject>> sunPathPoints;
    // Sun x per camera x; fixed at the location's first CloseLoading.
    float moveSpeed = 0;
    SceneNameType nameType = SceneNameType::None;
    engine::Vector3 camStartPos_World;
    engine::Vector3 sunStartPos_World;
    bool isInit = false;
    // Set while its location is current; nothing reads it.
    bool canMove = false;

    // Takes the current location as its own and listens for the location events.
    void Start() override;
    void OnDestroy() override;
    // After the camera has moved this frame.
    void LateUpdate() override;

    // The path's height at world x; the sun's own y without a path, and the
    // nearer end's height outside it.
    float PathHeight(float x) const;

private:
    void OnCloseLoading(SceneNameType scene);
    void OnLoadSceneDone(SceneNameType scene);
};
