/*
 * Starts two animations on the object's armature in a fixed order, the base one first and the
 * masked one over it.
 */
#include "props/dev/AnimTest.h"

namespace {
constexpr float kFadeIn = 0.2f;
}  // namespace

void AnimTest::Start() {
    UAC = GetComponent<engine::ArmatureComponent>();
    engine::ArmatureComponent* arm = UAC.Get();
    if (!arm) {
        engine::LogWarning("AnimTest " + gameObject()->name() + ": no armature on its object");
        return;
    }
    engine::ArmatureAnimation& anim = arm->animation();
    anim.Play("dj", arm->playTimes);
    engine::ArmatureAnimationStatePtr water =
        anim.FadeIn("waterUp", kFadeIn, 1, 1, "", engine::AnimationFadeOutMode::SameLayerAndGroup);
    // Without the mask, waterUp would not be limited to quan's part of the figure.
    if (water) water->AddBoneMask("quan");
}
