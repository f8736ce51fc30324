// An animation aid: plays "dj", then fades in "waterUp" once on layer 1,
// limited to the bone "quan" and the bones below it.
#pragma once

#include "engine/core/Core.h"
#include "engine/media/ArmatureComponent.h"

class AnimTest : public engine::Component {
public:
    engine::Ref<engine::ArmatureComponent> UAC;

    void Start() override;
};
