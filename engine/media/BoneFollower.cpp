/*
 * Keeps an object on a skeleton's bone. LateUpdate asks Figure for the skeleton, reads the bone's
 * pose and carries it through the figure's transform. SetBone changes the bone by name, and the
 * object moves at the next LateUpdate.
 */
#include "engine/media/BoneFollower.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/media/MediaSystem.h"

namespace engine {

SkeletonComponent* BoneFollower::Figure() {
    if (SkeletonComponent* s = skeletonRenderer.Get()) return s;
    if (!gameObject()) return nullptr;
    SkeletonComponent* s = gameObject()->GetComponentInParent<SkeletonComponent>(true);
    // Remembers the result for later calls; while it is null, the next call searches again.
    skeletonRenderer = s;
    return s;
}

void BoneFollower::Awake() { Figure(); }

void BoneFollower::LateUpdate() {
    SkeletonComponent* s = Figure();
    // Checked each frame because boneName is public and can be set without SetBone's checks.
    if (!s || boneName.empty() || !s->HasBone(boneName)) return;
    BoneTransform pose = s->BonePose(boneName);
    Transform* figure = s->transform();
    Transform* self = transform();
    Vector3 at = figure->TransformPoint({pose.x, pose.y, 0});
    // The figure's depth is dropped, so the follower keeps its own.
    at.z = self->position().z;
    self->SetPosition(at);
    if (followBoneRotation) {
        Vector3 e = figure->eulerAngles();
        self->SetEulerAngles({e.x, e.y, e.z + pose.rotation});
    }
}

bool BoneFollower::SetBone(const std::string& name) {
    std::string path = gameObject() ? gameObject()->Path() : "(no object)";
    SkeletonComponent* s = Figure();
    if (!s || !s->skeletonDataAsset()) {
        LogError("BoneFollower.SetBone on " + path + ": no skeleton");
        return false;
    }
    if (!s->HasBone(name)) {
        LogError("BoneFollower.SetBone on " + path + ": bone not found: " + name);
        return false;
    }
    boneName = name;
    TraceRecord r = TraceRecord::object();
    r["object"] = path;
    r["runtime"] = "skeleton";
    r["call"] = "SetBone";
    r["name"] = name;
    Trace::Get().Emit(kAnimTraceKind, std::move(r));
    return true;
}

}  // namespace engine
