/*
 * Copies one bone's rotation to tf on each update, overwriting its local x and y angles with 0.
 */
#include "props/dev/A2.h"

#include "engine/media/ArmatureComponent.h"

namespace {
constexpr float kRadToDeg = 57.29578f;
}  // namespace

void A2::Update() {
    auto* armature = GetComponent<engine::ArmatureComponent>();
    const engine::Bone* bone = armature ? armature->armature().GetBone("bone1") : nullptr;
    engine::GameObject* target = tf.Get();
    if (!bone || !target) {
        if (!warned_) engine::LogWarning("A2 " + gameObject()->name() + ": needs tf and an armature with bone1");
        warned_ = true;
        return;
    }
    // The bone's angle is in radians: 1.5708 becomes about 90 degrees.
    target->transform()->SetLocalEulerAngles({0, 0, bone->rotation() * kRadToDeg});
}
