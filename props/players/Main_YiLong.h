// A figure that plays "hd" once each time it comes into the camera's view,
// checked once a second; it hides its armature after leaving the view.
#pragma once

#include "engine/core/Core.h"
#include "engine/media/ArmatureComponent.h"

class Main_YiLong : public engine::Component {
public:
    static constexpr const char* kPlayName = "hd";
    static constexpr float kCheckSeconds = 1.0f;

    engine::Ref<engine::ArmatureComponent> UAC;
    // False at first: the figure has to leave the view once before its first play.
    bool canPlay = false;

    // Takes the armature from its object or below when unset and starts the check.
    void Start() override;

    // One view test.
    void Check();

private:
    static engine::Routine Watch(engine::Ref<Main_YiLong> self);
};
