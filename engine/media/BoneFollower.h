// Follows a bone of a skeleton figure. The stand-in has no bone motion for
// the track-based runtime, so it only keeps and records which bone it follows.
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

    // Rebinds to a bone of the figure's data; recorded. No figure or an
    // unknown bone logs an error, keeps the old bone and returns false.
    bool SetBone(const std::string& name);

    // Takes the figure from this object or its parents when none was given.
    void Awake() override;

private:
    SkeletonComponent* Figure();
};

}  // namespace engine
