// Pooled effect copies shared by the effect spawners.
#pragma once

#include "engine/core/Core.h"

namespace EffectSpawn {

// A pooled copy of `effect` (keyed by its name) at `position`, identity
// rotation, under `parent` (the scene root when none); none with a log line
// when the template or the pool is missing.
engine::GameObject* PooledCopy(const engine::Ref<engine::GameObject>& effect, engine::Vector3 position,
                               engine::Transform* parent, const char* who);

}  // namespace EffectSpawn
