/*
 * Hands out objects by key and takes them back, using each object's own active flag as the sole
 * record of whether it is free. The CreateObject overloads all end in the five-argument one, which
 * asks FindUsable for a free object and instantiates and adds a new one only when there is none.
 * The MyDestory calls merely clear the flag; Sweep, driven by the CleanUp routine that Start
 * launches, later destroys what is still free.
 */
#include "frame/GameObjectPool.h"

#include "frame/DelayToInvoke.h"

using engine::GameObject;
using engine::Quaternion;
using engine::Ref;
using engine::Transform;
using engine::Vector3;

namespace {

// Objects already asked to go count as gone: they vanish at the frame's flush.
bool IsLive(const Ref<GameObject>& ref) {
    GameObject* o = ref.Get();
    return o && !o->destroyPending();
}

}  // namespace

void GameObjectPool::Start() {
    engine::object::DontDestroyOnLoad(gameObject());
    StartCoroutine(CleanUp(), "CleanUp");
}

engine::Routine GameObjectPool::CleanUp() {
    // The wait comes before the sweep, so the first sweep falls 30 s after Start and the next at
    // 60 s. An object handed back at 29 s is therefore gone a second later.
    while (true) {
        co_await engine::WaitForSeconds(kSweepSeconds);
        Sweep();
    }
}

void GameObjectPool::Sweep() {
    for (auto& [key, list] : cache) {
        // Free objects are gathered first because erasing from the list while walking it would
        // invalidate the loop. Each entry leaves the list before its object is destroyed, so
        // FindUsable cannot meet it again.
        std::vector<GameObject*> free;
        for (const auto& ref : list)
            if (IsLive(ref) && !ref->activeSelf()) free.push_back(ref.Get());
        for (GameObject* o : free) {
            std::erase_if(list, [o](const Ref<GameObject>& r) { return r.Get() == o; });
            engine::object::Destroy(o);
        }
    }
}

GameObject* GameObjectPool::CreateObject(const GameObject* go, Vector3 position) {
    return CreateObject(go, position, nullptr);
}

GameObject* GameObjectPool::CreateObject(const GameObject* go, Vector3 position, Transform* parent) {
    if (!go) {
        engine::LogError("GameObjectPool.CreateObject: the template is none");
        return nullptr;
    }
    // The template's name becomes the key, so two different templates with the same name share one
    // group.
    return CreateObject(go->name(), go, position, Quaternion{}, parent);
}

GameObject* GameObjectPool::CreateObject(const std::string& key, const GameObject* go, Vector3 position) {
    return CreateObject(key, go, position, Quaternion{}, nullptr);
}

GameObject* GameObjectPool::CreateObject(const std::string& key, const GameObject* go, Vector3 position,
                                         Quaternion quaternion) {
    return CreateObject(key, go, position, quaternion, nullptr);
}

GameObject* GameObjectPool::CreateObject(const std::string& key, const GameObject* go, Vector3 position,
                                         Quaternion quaternion, Transform* parent) {
    // The template is not looked at when a free object exists, so a keyed call may pass none for
    // it as long as the group can serve the request. The pose and parent are set before
    // activation, so code that runs on enabling finds the object in place. Other component state
    // carries over from the last use.
    if (GameObject* reused = FindUsable(key)) {
        Transform* t = reused->transform();
        t->SetPosition(position);
        t->SetRotation(quaternion);
        // Re-linking to the same parent would move it to the end of its siblings.
        if (t->parent() != parent) t->SetParent(parent, true);
        reused->SetActive(true);
        return reused;
    }
    if (!go) {
        engine::LogError("GameObjectPool.CreateObject: no free object for \"" + key + "\" and the template is none");
        return nullptr;
    }
    GameObject* copy = engine::object::Instantiate(go, position, quaternion, parent);
    if (!copy) return nullptr;
    // A copy of a switched-off template would count as free at once and be
    // handed to the next caller too.
    if (!copy->activeSelf()) copy->SetActive(true);
    Add(key, copy);
    return copy;
}

void GameObjectPool::MyDestory(GameObject* destoryGo) {
    if (!destoryGo) {
        engine::LogWarning("GameObjectPool.MyDestory: the object is none");
        return;
    }
    destoryGo->SetActive(false);
}

void GameObjectPool::MyDestory(GameObject* tempGo, float delay) {
    if (!tempGo) {
        engine::LogWarning("GameObjectPool.MyDestory: the object is none");
        return;
    }
    Ref<GameObject> target(tempGo);
    StartCoroutine(DelayToInvoke::DelayToInvokeDo(
        [target] {
            if (GameObject* o = target.Get()) o->SetActive(false);
        },
        delay));
}

void GameObjectPool::MyDestory_Key(const std::string& key) {
    auto it = cache.find(key);
    if (it == cache.end()) return;
    // Works on a copy of the list: deactivating an object can run its disable code, and a call
    // from there into the pool could change the original.
    std::vector<Ref<GameObject>> objs = it->second;
    for (const auto& ref : objs)
        if (GameObject* o = ref.Get()) o->SetActive(false);
}

GameObject* GameObjectPool::FindUsable(const std::string& key) {
    auto it = cache.find(key);
    if (it == cache.end()) return nullptr;
    auto& list = it->second;
    // The index stays put after an erase, since the next entry has moved into that slot. With a
    // gone, an active and an inactive entry, the first is erased, the second is passed over and
    // the third is returned.
    for (std::size_t i = 0; i < list.size();) {
        if (!IsLive(list[i])) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (!list[i]->activeSelf()) return list[i].Get();
        ++i;
    }
    return nullptr;
}

// Puts an object under the key, creating the group if needed. No check for duplicates is made, and
// an object that is inactive when added counts as free at once.
void GameObjectPool::Add(const std::string& key, GameObject* go) {
    if (!go) {
        engine::LogWarning("GameObjectPool.Add: the object is none");
        return;
    }
    cache[key].push_back(Ref<GameObject>(go));
}
