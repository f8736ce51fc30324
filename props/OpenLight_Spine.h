// An animated lamp: a tap on its object's MyCollButton plays the closing or
// opening animation looping and steps the location's light level once.
#pragma once

#include <string>

#include "engine/core/Core.h"
#include "engine/media/SkeletonAnimation.h"

class OpenLight_Spine : public engine::Component {
public:
    std::string toOpenName;
    std::string toCloseName;
    engine::Ref<engine::SkeletonAnimation> skeletonAni;
    bool isOpen = true;

    // Takes the skeleton and the button on its own object; without either it logs.
    void Start() override;

    void PlayDBAmin();
};
