// A tap on its object's MyCollButton plays the tap animation once and shows an effect object.
#pragma once

#include <string>

#include "engine/core/Core.h"
#include "engine/media/SkeletonAnimation.h"

class Spine_CollBtn_Effect : public engine::Component {
public:
    engine::Ref<engine::GameObject> effect;
    engine::Ref<engine::SkeletonAnimation> skeanimation;
    std::string ClickAniName;

    // Listens to the button; the skeleton from its object or below when unset.
    void Start() override;

    virtual void PlayEffect();
};
