/*
 * Turns a spawner's request into a call on the shared object pool.
 */
#include "props/effects/SpawnAt.h"

#include "engine/log/Log.h"
#include "frame/GameObjectPool.h"

namespace EffectSpawn {

engine::GameObject* PooledCopy(const engine::Ref<engine::GameObject>& effect, engine::Vector3 position,
                               engine::Transform* parent, const char* who) {
    GameObjectPool* pool = GameObjectPool::Instance();
    // The template's name is read below, so it must exist by then; `who` tells the log which
    // spawner asked.
    if (!effect || !pool) {
        engine::LogWarning(std::string(who) + ": no effect template; nothing spawned");
        return nullptr;
    }
    return pool->CreateObject(effect->name(), effect.Get(), position, engine::Quaternion::Identity(), parent);
}

}  // namespace EffectSpawn
