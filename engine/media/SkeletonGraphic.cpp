/*
 * Adds the missing rect ahead of the base awake, which then finds it.
 */
#include "engine/media/SkeletonGraphic.h"

#include "engine/core/GameObject.h"

namespace engine {

void SkeletonGraphic::MediaAwake() {
    if (Transform* t = transform(); t && !t->rect()) t->EnsureRect();
    SkeletonComponent::MediaAwake();
}

}  // namespace engine
