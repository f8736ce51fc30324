// Follows a bone of a skeleton figure: each frame, after the figures have
// advanced, it puts its object at the bone's world position (keeping its own
// z) and, with followBoneRotation, turns it by the bone's rotation.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/media/SkeletonComponent.h"

namespace engine {

class BoneFollower : public Component {
public:
    // The figure; none means the first skeleton on this object or above it.
    Ref<SkeletonComponent> skeletonRenderer;
    std::string boneName;
    bool followBoneRotation = true;

    // Rebinds to a bone of the figure's data; recorded. No figure or an
    // unknown bone logs an error, keeps the old bone and returns false.
    bool SetBone(const std::string& name);

    // Takes the figure from this object or its parents when none was given.
    void Awake() override;
    // Runs after the media phase, so the figure's pose is this frame's.
    void LateUpdate() override;

private:
    SkeletonComponent* Figure();
};

}  // namespace engine
