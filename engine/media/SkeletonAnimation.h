// The skeleton runtime's component for world-space figures.
#pragma once

#include "engine/media/SkeletonComponent.h"

namespace engine {

class SkeletonAnimation : public SkeletonComponent {};

}  // namespace engine
