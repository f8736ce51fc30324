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
#include "engine/math/Ray.h"
#include "engine/physics/BroadPhase.h"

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

    // The live colliders whose cached bounds may meet the query, in
    // registration order: a superset of those that pass the collider's own
    // bounds test, found through the broad phase. `f` must not add or remove
    // colliders.
    // 2D shapes that may hold the point.
    template <class F>
    void ForEach2DAt(Vector2 point, F&& f) {
        ForEachNear(colliders2D_, grid2D_, Region2DAt(point), f);
    }
    // 2D shapes the 2D ray may meet within `distance` (a unit direction).
    template <class F>
    void ForEach2DAlong(Vector2 origin, Vector2 direction, float distance, F&& f) {
        ForEachNear(colliders2D_, grid2D_, Region2DAlong(origin, direction, distance), f);
    }
    // 2D shapes the 3D ray may cross within `reach` in their own z planes
    // (distances measured in units of the ray's direction).
    template <class F>
    void ForEach2DOnRay(const Ray& ray, float reach, F&& f) {
        ForEachNear(colliders2D_, grid2D_, Region2DOnRay(ray, reach), f);
    }
    // 3D colliders whose bounds the ray may meet within `reach`.
    template <class F>
    void ForEach3DOnRay(const Ray& ray, float reach, F&& f) {
        ForEachNear(colliders_, grid3D_, Region3DOnRay(ray, reach), f);
    }

private:
    // A broad phase over one list and what it was last brought up to date with.
    struct Grid {
        BroadPhase phase;
        bool built = false;
        std::uint64_t membership = 0, transforms = 0, edits = 0;
        // Range of world z (2D: object planes; 3D: bounds); `placed` is false
        // when some collider's bounds are not finite, and queries walk all.
        float zMin = 0, zMax = 0;
        bool placed = true;
        std::vector<float> zLo, zHi;  // per entry
        std::vector<char> finite;     // per entry
        // Per entry: its collider's transform, read only while the collider
        // is alive (a component never changes objects).
        std::vector<const Transform*> entryTransforms;
        std::vector<std::uint32_t> scratch;
        // Per watch key - 1: the first entry on that transform; per entry:
        // the next one on the same transform (-1 ends both).
        std::vector<std::int32_t> firstByKey, nextOnSame;
        // Entries whose transform moved since this grid's last sync, each once.
        std::vector<std::uint32_t> moved;
        std::vector<char> queued;
        // The move log missed some moves: the next sync reads every stamp.
        bool scanAll = true;
    };
    // How a sync finds the entries to place again.
    enum class Pass { Rebuild, Every, Scan, Moved };
    // The query region; `all` asks for every collider.
    struct Region {
        BroadPhase::Box box;
        bool all = false;
        bool none = false;
    };
    void Sync(Grid& g, bool threeD);
    template <class T>
    bool SyncList(std::vector<Ref<T>>& list, Grid& g, Pass pass, std::uint64_t since);
    // Gives the transform a watch key of this world, so its moves are logged.
    std::uint32_t Watch(Transform* t);
    // Hands the logged moves to both grids and clears the log.
    void DrainMoves();
    Region Region2DAt(Vector2 point);
    Region Region2DAlong(Vector2 origin, Vector2 direction, float distance);
    Region Region2DOnRay(const Ray& ray, float reach);
    Region Region3DOnRay(const Ray& ray, float reach);

    template <class T, class F>
    void ForEachNear(std::vector<Ref<T>>& list, Grid& g, const Region& region, F& f) {
        if (region.none) return;
        if (region.all) {
            ForEachLive(list, f);
            return;
        }
        // Taken out of the grid while `f` runs, so a nested query has its own.
        std::vector<std::uint32_t> near;
        near.swap(g.scratch);
        if (!g.phase.Query(region.box, near)) {
            g.scratch.swap(near);
            ForEachLive(list, f);
            return;
        }
        for (std::uint32_t i : near)
            if (T* c = i < list.size() ? list[i].Get() : nullptr) f(c);
        g.scratch.swap(near);
    }

    template <class T, class F>
    void ForEachLive(std::vector<Ref<T>>& list, F& f) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < list.size(); ++i) {
            T* c = list[i].Get();
            if (!c) continue;
            if (kept != i) list[kept] = list[i];
            ++kept;
            f(c);
        }
        // Entries moved: the broad phases number them afresh.
        if (kept != list.size()) ++membership_;
        list.resize(kept);
    }

    std::vector<Ref<Collider>> colliders_;
    std::vector<Ref<Collider2D>> colliders2D_;
    std::uint64_t membership_ = 1;
    Grid grid2D_, grid3D_;
    // Per watch key - 1: the transform it was given to; compared, never read.
    std::vector<const Transform*> watched_;
    // The log's clear count after this world last cleared it.
    std::uint64_t logClears_ = ~std::uint64_t{0};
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
