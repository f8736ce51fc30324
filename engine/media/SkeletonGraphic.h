// The skeleton runtime's component drawn in the interface: the same stand-in
// as SkeletonAnimation, held in a rect.
#pragma once

#include "engine/media/SkeletonComponent.h"

namespace engine {

class SkeletonGraphic : public SkeletonComponent {
protected:
    // Gives the object a rect when it has none, then builds the state.
    void MediaAwake() override;
};

}  // namespace engine
