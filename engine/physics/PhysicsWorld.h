// The live colliders of the current engine, read by the physics queries and
// the collider pointer events, and the one hit order every query shares.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"

namespace engine {

class Collider;
class Collider2D;

// Layer 2 ("ignore raycast") is left out of the default query masks.
constexpr int kIgnoreRaycastLayer = 2;
constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
// Hits closer than this along a ray count as equally far (float noise of
// shapes that start at the same place must not decide their order).
constexpr float kTieDistance = 1e-4f;

class PhysicsWorld : public Service {
public:
    // Also sets up the collider pointer events of the engine.
    explicit PhysicsWorld(Engine& engine);
    // The current engine's world, created on first use (the first collider wakes).
    static PhysicsWorld& Get();
    // None without a current engine or before any collider woke.
    static PhysicsWorld* Find();

    // Entries are handles: a collider freed without its destroy hook reads as
    // none and is dropped on the next pass. Adding twice keeps one entry.
    void Add(Collider* c);
    void Remove(Collider* c);
    void Add(Collider2D* c);
    void Remove(Collider2D* c);

    // Live entries in registration order; `f` must not add or remove colliders.
    template <class F>
    void ForEach3D(F&& f) {
        ForEachLive(colliders_, f);
    }
    template <class F>
    void ForEach2D(F&& f) {
        ForEachLive(colliders2D_, f);
    }
    std::size_t count3D() const { return colliders_.size(); }
    std::size_t count2D() const { return colliders2D_.size(); }
    // Bumped when a collider joins, leaves, or is switched on or off.
    std::uint64_t membership() const { return membership_; }
    void NoteSwitched() { ++membership_; }

private:
    template <class T, class F>
    static void ForEachLive(std::vector<Ref<T>>& list, F& f) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < list.size(); ++i) {
            T* c = list[i].Get();
            if (!c) continue;
            if (kept != i) list[kept] = list[i];
            ++kept;
            f(c);
        }
        list.resize(kept);
    }

    std::vector<Ref<Collider>> colliders_;
    std::vector<Ref<Collider2D>> colliders2D_;
    std::uint64_t membership_ = 1;
};

// The full transform chain as one affine map, built once per shape test so a
// shape's corners do not each walk the chain.
struct Affine3 {
    Vector3 axis[3];  // images of the local unit axes (rotation and scale)
    Vector3 origin;
    Vector3 Apply(Vector3 p) const { return axis[0] * p.x + axis[1] * p.y + axis[2] * p.z + origin; }
    Vector3 Linear(Vector3 v) const { return axis[0] * v.x + axis[1] * v.y + axis[2] * v.z; }
};
Affine3 WorldAffine(const Transform* t);

// Whether the object's layer is in the mask.
bool InLayerMask(const GameObject* o, int mask);

// Order of equally distant hits: world z of the object ascending (nearer the
// camera first), then hierarchy order (scene load order, the persistent scene
// last, then pre-order), then component order on the object.
bool QueryOrderLess(const Component* a, const Component* b);

// Indices of hits sorted by distance; runs of hits within kTieDistance of the
// run's first come in query order.
std::vector<std::size_t> SortHitOrder(const std::vector<float>& distances,
                                      const std::vector<const Component*>& owners);

}  // namespace engine
