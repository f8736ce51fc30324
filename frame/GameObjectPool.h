// The object pool. Objects are grouped by a text key (as a rule the name of
// their template); an object that is inactive itself is free and is handed
// out again, moved, re-parented and re-activated. Returning an object is
// deactivating it. Every 30 s of scaled time every free pooled object is
// destroyed; the engine then drops its tweens, and the pool's own delayed
// calls check the object is still alive before touching it.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "frame/MonoSingleton.h"

class GameObjectPool : public MonoSingleton<GameObjectPool> {
public:
    // Seconds of scaled time between two sweeps.
    static constexpr float kSweepSeconds = 30.0f;

    // Pooled objects per key, in creation order.
    std::map<std::string, std::vector<engine::Ref<engine::GameObject>>> cache;

    void Start() override;

    // Every create returns the object active at the given world pose. A copy
    // is named "<template>(Clone)" and keeps that name when reused.
    engine::GameObject* CreateObject(const engine::GameObject* go, engine::Vector3 position);
    engine::GameObject* CreateObject(const engine::GameObject* go, engine::Vector3 position,
                                     engine::Transform* parent);
    engine::GameObject* CreateObject(const std::string& key, const engine::GameObject* go, engine::Vector3 position);
    engine::GameObject* CreateObject(const std::string& key, const engine::GameObject* go, engine::Vector3 position,
                                     engine::Quaternion quaternion);
    engine::GameObject* CreateObject(const std::string& key, const engine::GameObject* go, engine::Vector3 position,
                                     engine::Quaternion quaternion, engine::Transform* parent);

    // Hands the object back by deactivating it; works on any object.
    void MyDestory(engine::GameObject* destoryGo);
    // Deactivates the object after `delay` seconds of scaled time, on the pool's own host.
    void MyDestory(engine::GameObject* tempGo, float delay);
    void MyDestory_Key(const std::string& key);

    // The first free object of the key, dropping destroyed entries; none when there is none.
    engine::GameObject* FindUsable(const std::string& key);
    void Add(const std::string& key, engine::GameObject* go);

    // Destroys every live pooled object that is inactive itself.
    void Sweep();

private:
    engine::Routine CleanUp();
};
