// Applies the notch-free viewport of NotchScreen to the camera of its object
// and follows every orientation change.
#pragma once

#include "engine/camera/Camera.h"
#include "engine/core/Core.h"

class NotchScreen;

class NotchScreen_Cam : public engine::Component {
public:
    engine::Ref<engine::Camera> cam;

    void Start() override;
    void OnDestroy() override;
    void SetCamRect(engine::Rect camRect);

private:
    engine::Ref<NotchScreen> notch_;
};
