// Watches the device orientation and keeps the camera viewport that leaves
// out the strip beyond the safe area on a landscape device's notch side.
#pragma once

#include "engine/camera/Camera.h"
#include "engine/core/Core.h"
#include "frame/MonoSingleton.h"
#include "frame/RectEvent.h"

class NotchScreen : public MonoSingleton<NotchScreen> {
public:
    // Orientation values as the platform reports them.
    static constexpr int kLandscapeLeft = 3;
    static constexpr int kLandscapeRight = 4;

    engine::Rect _landScapeLeftRect{0, 0, 0, 0};
    engine::Rect _landScapeRightRect{0, 0, 0, 0};
    RectEvent onScreenRotate;
    // Starts at unknown (0), so the first frame always counts as a change.
    int screenOrientation = 0;
    engine::Rect nowCamRect{0, 0, 1, 1};

    void Init() override;
    void Update() override;

    // Computed on first use and kept; (0, 0, 0, 0) means not yet computed.
    engine::Rect LandScapeLeftRect();
    engine::Rect LandScapeRightRect();
};
