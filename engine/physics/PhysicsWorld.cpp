#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <numeric>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ColliderPointer.h"

namespace engine {

PhysicsWorld::PhysicsWorld(Engine& engine) {
    // Pointer events need no call from game code: they start with the first collider.
    engine.GetService<ColliderPointer>();
}

PhysicsWorld& PhysicsWorld::Get() { return Engine::Current().GetService<PhysicsWorld>(); }

PhysicsWorld* PhysicsWorld::Find() {
    return Engine::HasCurrent() ? Engine::Current().FindService<PhysicsWorld>() : nullptr;
}

namespace {
template <class T>
void AddOnce(std::vector<Ref<T>>& list, T* c) {
    Handle h = c->GetHandle();
    for (const auto& r : list)
        if (r.GetHandle() == h) return;
    list.emplace_back(c);
}
template <class T>
void RemoveOne(std::vector<Ref<T>>& list, T* c) {
    Handle h = c->GetHandle();
    auto it = std::find_if(list.begin(), list.end(), [&](const Ref<T>& r) { return r.GetHandle() == h; });
    if (it != list.end()) list.erase(it);
}
}  // namespace

void PhysicsWorld::Add(Collider* c) {
    AddOnce(colliders_, c);
    ++membership_;
}
void PhysicsWorld::Remove(Collider* c) {
    RemoveOne(colliders_, c);
    ++membership_;
}
void PhysicsWorld::Add(Collider2D* c) {
    AddOnce(colliders2D_, c);
    ++membership_;
}
void PhysicsWorld::Remove(Collider2D* c) {
    RemoveOne(colliders2D_, c);
    ++membership_;
}

namespace {
Affine3 LocalAffine(const Transform* t) {
    Quaternion q = t->localRotation();
    Vector3 s = t->localScale();
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z, wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Affine3 m;
    m.axis[0] = Vector3(1 - 2 * (yy + zz), 2 * (xy + wz), 2 * (xz - wy)) * s.x;
    m.axis[1] = Vector3(2 * (xy - wz), 1 - 2 * (xx + zz), 2 * (yz + wx)) * s.y;
    m.axis[2] = Vector3(2 * (xz + wy), 2 * (yz - wx), 1 - 2 * (xx + yy)) * s.z;
    m.origin = t->localPosition();
    return m;
}
}  // namespace

Affine3 WorldAffine(const Transform* t) {
    Affine3 m = LocalAffine(t);
    for (const Transform* p = t->parent(); p; p = p->parent()) {
        Affine3 up = LocalAffine(p);
        for (auto& a : m.axis) a = up.Linear(a);
        m.origin = up.Apply(m.origin);
    }
    return m;
}

bool InLayerMask(const GameObject* o, int mask) {
    return ((static_cast<unsigned>(mask) >> static_cast<unsigned>(o->layer())) & 1u) != 0;
}

namespace {
struct OrderKey {
    float z = 0;
    std::vector<int> path;  // scene index, then sibling indices from the root down
    int component = 0;
};

OrderKey MakeKey(const Component* c) {
    OrderKey k;
    const GameObject* o = c->gameObject();
    if (!o) return k;
    k.z = o->transform()->position().z;
    for (const GameObject* g = o; g; g = g->parent()) k.path.push_back(g->transform()->GetSiblingIndex());
    int sceneIndex = 0;
    if (Engine::HasCurrent()) {
        Engine& e = Engine::Current();
        std::vector<Scene*> scenes = e.LoadedScenes();
        Scene* s = o->scene();
        auto it = std::find(scenes.begin(), scenes.end(), s);
        if (it != scenes.end())
            sceneIndex = static_cast<int>(it - scenes.begin());
        else
            sceneIndex = static_cast<int>(scenes.size()) + (s == e.persistentScene() ? 0 : 1);
    }
    k.path.push_back(sceneIndex);
    std::reverse(k.path.begin(), k.path.end());
    k.component = o->ComponentIndex(c);
    return k;
}

bool KeyLess(const OrderKey& a, const OrderKey& b) {
    if (a.z != b.z) return a.z < b.z;
    // An ancestor's path is a prefix of its descendants', so it sorts first: pre-order.
    if (a.path != b.path)
        return std::lexicographical_compare(a.path.begin(), a.path.end(), b.path.begin(), b.path.end());
    return a.component < b.component;
}
}  // namespace

bool QueryOrderLess(const Component* a, const Component* b) { return KeyLess(MakeKey(a), MakeKey(b)); }

std::vector<std::size_t> SortHitOrder(const std::vector<float>& distances,
                                      const std::vector<const Component*>& owners) {
    std::vector<std::size_t> order(distances.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return distances[a] < distances[b]; });
    for (std::size_t start = 0; start < order.size();) {
        std::size_t end = start + 1;
        while (end < order.size() && distances[order[end]] - distances[order[start]] <= kTieDistance) ++end;
        if (end - start > 1) {
            std::vector<std::pair<OrderKey, std::size_t>> run;
            run.reserve(end - start);
            for (std::size_t i = start; i < end; ++i) run.emplace_back(MakeKey(owners[order[i]]), order[i]);
            std::stable_sort(run.begin(), run.end(),
                             [](const auto& a, const auto& b) { return KeyLess(a.first, b.first); });
            for (std::size_t i = start; i < end; ++i) order[i] = run[i - start].second;
        }
        start = end;
    }
    return order;
}

}  // namespace engine
