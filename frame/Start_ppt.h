// Pins the title's wand picture to the armature bone "wand" every frame.
#pragma once

#include "engine/core/Core.h"
#include "engine/media/ArmatureComponent.h"

class Start_ppt : public engine::Component {
public:
    static constexpr const char* kBone = "wand";

    engine::Ref<engine::GameObject> wandTf;
    // Found among the children at wake-up.
    engine::Ref<engine::ArmatureComponent> armature;

    void Awake() override;
    void OnEnable() override;

    // Places wandTf at the bone's world position; nothing without bone or target.
    void FollowBone();

private:
    engine::Routine Follow();
};
