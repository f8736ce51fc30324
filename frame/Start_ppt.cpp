/*
 * Finds the armature in Awake and, from each enabling, runs a loop that moves the wand to the bone
 * once a frame after a wait of two frames.
 */
#include "frame/Start_ppt.h"

using namespace engine;

void Start_ppt::Awake() {
    if (!armature) armature = gameObject()->GetComponentInChildren<ArmatureComponent>(true);
}

void Start_ppt::OnEnable() { StartCoroutine(Follow(), "Follow"); }

Routine Start_ppt::Follow() {
    co_await WaitForFrames(2);
    while (true) {
        FollowBone();
        co_await NextFrame();
    }
}

void Start_ppt::FollowBone() {
    ArmatureComponent* arm = armature.Get();
    GameObject* wand = wandTf.Get();
    if (!arm || !wand) return;
    const Bone* bone = arm->armature().GetBone(kBone);
    if (!bone) return;
    Transform* armTr = arm->transform();
    // Bone coordinates are relative to the armature; TransformPoint applies its position, rotation
    // and scale.
    Vector3 local{bone->globalX(), bone->globalY(), armTr->localPosition().z};
    wand->transform()->SetPosition(armTr->TransformPoint(local));
}
