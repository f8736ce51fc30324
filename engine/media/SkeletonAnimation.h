// The skeleton runtime's component for world-space figures. It draws through
// a MeshRenderer on its object, added on waking when missing.
#pragma once

#include "engine/media/SkeletonComponent.h"

namespace engine {

class MeshRenderer;

class SkeletonAnimation : public SkeletonComponent {
public:
    // The figure's renderer; none before waking.
    MeshRenderer* meshRenderer() const;

protected:
    // Builds the state, then gives the renderer the data's materials (unless
    // it already has some) and bounds.
    void MediaAwake() override;
};

}  // namespace engine
