// A figure of the track skeleton runtime that, when tapped, fades away while
// running off to a random point of its rectangle, and is then destroyed.
#pragma once

#include "engine/core/Core.h"
#include "engine/media/SkeletonAnimation.h"
#include "engine/tween/Tween.h"

class SpineRandomMove : public engine::Component {
public:
    engine::Tween moveTween;
    // Kept for scenes; the fade is not held in it.
    engine::Tween colorTween;
    engine::Ref<engine::SkeletonAnimation> skeletonAni;
    engine::Ref<engine::GameObject> left;
    engine::Ref<engine::GameObject> right;

    // Takes the figure and gives its renderer copies of its materials of its own.
    void Start() override;
    // The tap reaction, called by the location's button.
    void OnClick();

private:
    void OwnMaterials();
};
