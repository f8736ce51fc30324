/*
 * Passes newBoneName on once, at start; changing the field later does not rebind the follower.
 */
#include "props/players/restBoneNAME.h"

#include "engine/media/BoneFollower.h"

void restBoneNAME::Start() {
    if (auto* follower = gameObject()->GetComponent<engine::BoneFollower>())
        follower->SetBone(newBoneName);
    else
        engine::LogWarning("restBoneNAME: " + gameObject()->name() + " has no BoneFollower");
}
