// Physics queries and colliders: ray casts and point tests against 3D boxes
// and 2D shapes, computed from the current transforms. No simulation, bodies
// or triggers. Game files include this header to use the module.
#pragma once

#include <limits>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ColliderPointer.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PointerHandler.h"
#include "engine/physics/PolygonCollider2D.h"

namespace engine {

// 3D queries. Disabled colliders, colliders of inactive objects and boxes
// without size are never hit; a box that holds the ray's origin is not
// reported. Equal distances come in the order of QueryOrderLess.
struct Physics {
    static constexpr int IgnoreRaycastLayer = kIgnoreRaycastLayer;
    static constexpr int DefaultRaycastLayers = kDefaultRaycastLayers;
    static constexpr int AllLayers = -1;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static bool Raycast(const Ray& ray, float maxDistance = Infinity, int layerMask = DefaultRaycastLayers);
    // The nearest hit.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers);
    // Every hit, sorted by entry distance.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Infinity,
                                              int layerMask = DefaultRaycastLayers);
};

// 2D queries in the x-y plane. A closed shape that holds the ray's origin is
// hit at distance 0 with point = origin, and so is an edge through it.
struct Physics2D {
    static constexpr int IgnoreRaycastLayer = kIgnoreRaycastLayer;
    static constexpr int DefaultRaycastLayers = kDefaultRaycastLayers;
    static constexpr int AllLayers = -1;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // The first hit; reads false when nothing is met.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = Infinity,
                                int layerMask = DefaultRaycastLayers);
    // Every hit, sorted by distance.
    static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = Infinity,
                                                int layerMask = DefaultRaycastLayers);
    // The first collider (query order) holding the point; none when there is none.
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = DefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = DefaultRaycastLayers);
    // A 3D ray against the 2D shapes, each in its object's z plane; distance
    // is along the ray. Used by the pointer pick.
    static RaycastHit2D GetRayIntersection(const Ray& ray, float distance = Infinity,
                                           int layerMask = DefaultRaycastLayers);
    static std::vector<RaycastHit2D> GetRayIntersectionAll(const Ray& ray, float distance = Infinity,
                                                           int layerMask = DefaultRaycastLayers);
};

// Registers the collider types with the component registry so scene files
// can name them and set every field by name.
void RegisterPhysicsTypes();

}  // namespace engine
