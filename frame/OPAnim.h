// Starts the comic's first animation 0.8 s after the comic starts.
#pragma once

#include <vector>

#include "engine/core/Core.h"
#include "engine/media/SkeletonAnimation.h"

class OPAnim : public engine::Component {
public:
    // Only element 0 is played.
    std::vector<engine::Ref<engine::SkeletonAnimation>> skeletonAni;

    void Start() override;
    void endPlay(engine::TrackEntry* entry);
};
