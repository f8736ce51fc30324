/*
 * Answers ray and point queries by narrowing candidates in steps, then makes the collider types
 * known by name. PhysicsWorld offers the colliders near the ray or point, Queryable drops disabled
 * ones and unwanted layers, the bounds test drops more, and only the rest reach the exact shape
 * test. Hits are gathered unordered and sorted once at the end. The single-result queries run the
 * full query and take its first entry, so both forms agree on ties.
 */
#include "engine/physics/Physics.h"

#include <string_view>

#include "engine/asset/Registry.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

namespace engine {

namespace {
// The world to query; none (with a log line) outside a running engine, and
// none before any collider exists.
PhysicsWorld* QueryWorld(std::string_view query) {
    // Callers treat null as no hits, whichever of the two reasons produced it.
    if (!Engine::HasCurrent()) {
        LogError(std::string(query) + ": no engine is running");
        return nullptr;
    }
    return PhysicsWorld::Find();
}

// Orders hits by distance, with the owning components passed along to settle ties. SortHitOrder
// returns indices rather than moving anything: distances 5, 2, 9 give 1, 0, 2, and the hits are
// then moved out in that order. Each index must occur once, since a hit is empty after its move.
template <class Hit, class Owner>
void SortHits(std::vector<Hit>& hits, Owner owner) {
    if (hits.size() < 2) return;
    std::vector<float> dist;
    std::vector<const Component*> owners;
    dist.reserve(hits.size());
    owners.reserve(hits.size());
    for (const Hit& h : hits) {
        dist.push_back(h.distance);
        owners.push_back(owner(h));
    }
    std::vector<std::size_t> order = SortHitOrder(dist, owners);
    std::vector<Hit> sorted;
    sorted.reserve(hits.size());
    for (std::size_t i : order) sorted.push_back(std::move(hits[i]));
    hits.swap(sorted);
}

const Component* Owner3D(const RaycastHit& h) { return h.collider.Get(); }
const Component* Owner2D(const RaycastHit2D& h) { return h.collider.Get(); }

bool Queryable(const Component* c, int mask) {
    return c->isActiveAndEnabled() && InLayerMask(c->gameObject(), mask);
}
}  // namespace

// ---- 3D ----

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
    std::vector<RaycastHit> hits;
    PhysicsWorld* world = QueryWorld("Physics.RaycastAll");
    Vector3 dir = ray.direction.Normalized();
    // Written as a negated comparison so that a NaN distance is refused along with negative ones.
    if (!world || dir == Vector3::Zero() || !(maxDistance >= 0)) return hits;
    // Unit length makes distances world units: direction (0, 0, 5) with maxDistance 10 reaches 10
    // units, not 50.
    const Ray unit{ray.origin, dir};
    world->ForEach3DOnRay(unit, maxDistance, [&](Collider* c) {
        if (!Queryable(c, layerMask) || !c->BoundsMayMeet(unit, maxDistance)) return;
        RaycastHit h;
        if (c->RaycastShape(unit, maxDistance, h)) hits.push_back(std::move(h));
    });
    SortHits(hits, Owner3D);
    return hits;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    std::vector<RaycastHit> hits = RaycastAll(ray, maxDistance, layerMask);
    if (hits.empty()) return false;
    // The caller's hit is written only on success; after a miss it keeps its old content.
    hit = std::move(hits.front());
    return true;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask) {
    RaycastHit hit;
    return Raycast(ray, hit, maxDistance, layerMask);
}

// ---- 2D ----

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                int layerMask) {
    std::vector<RaycastHit2D> hits;
    PhysicsWorld* world = QueryWorld("Physics2D.RaycastAll");
    Vector2 dir = direction.Normalized();
    if (!world || dir == Vector2::Zero()) return hits;
    // A negative or missing reach still finds the shapes at the origin.
    if (!(distance >= 0)) distance = 0;
    world->ForEach2DAlong(origin, dir, distance, [&](Collider2D* c) {
        if (!Queryable(c, layerMask) || !c->BoundsMayMeet(origin, dir, distance)) return;
        // The shape is fetched only after the cheaper tests. The reference is good for this call
        // alone, so nothing of it is kept in the hit.
        const Shape2D& shape = c->CachedShape();
        if (!shape.HasSize()) return;
        RaycastHit2D h;
        // Fills distance, point and normal directly in the hit; the collider is set only once the
        // shape is known to be met.
        if (!shape.Raycast(origin, dir, distance, h.distance, h.point, h.normal)) return;
        h.collider = Ref<Collider2D>(c);
        hits.push_back(std::move(h));
    });
    SortHits(hits, Owner2D);
    return hits;
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    std::vector<RaycastHit2D> hits = RaycastAll(origin, direction, distance, layerMask);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
    // Hits are used here only to share the sorting. Their distance stays 0, so all of them tie and
    // the order comes from the colliders alone.
    std::vector<RaycastHit2D> found;
    PhysicsWorld* world = QueryWorld("Physics2D.OverlapPointAll");
    if (world) {
        world->ForEach2DAt(point, [&](Collider2D* c) {
            if (!Queryable(c, layerMask) || !c->BoundsMayHold(point)) return;
            const Shape2D& shape = c->CachedShape();
            if (!shape.HasSize() || !shape.Contains(point)) return;
            RaycastHit2D h;
            h.collider = Ref<Collider2D>(c);
            h.point = point;
            found.push_back(std::move(h));
        });
    }
    SortHits(found, Owner2D);
    std::vector<Collider2D*> out;
    out.reserve(found.size());
    // The result holds plain pointers, which don't notice a collider being destroyed; callers
    // should use them at once or take a Ref.
    for (const auto& h : found) out.push_back(h.collider.Get());
    return out;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    std::vector<Collider2D*> all = OverlapPointAll(point, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<RaycastHit2D> Physics2D::GetRayIntersectionAll(const Ray& ray, float distance, int layerMask) {
    std::vector<RaycastHit2D> hits;
    PhysicsWorld* world = QueryWorld("Physics2D.GetRayIntersectionAll");
    Vector3 dir = ray.direction.Normalized();
    if (!world || dir == Vector3::Zero() || !(distance >= 0)) return hits;
    const Ray unit{ray.origin, dir};
    world->ForEach2DOnRay(unit, distance, [&](Collider2D* c) {
        // A ray along the plane of a shape never meets it.
        if (!Queryable(c, layerMask) || std::fabs(dir.z) < 1e-9f) return;
        // Distance along the unit ray to the collider's z plane. From z -10 with direction (0.6,
        // 0, 0.8), a collider at z 6 gives t = 16 / 0.8 = 20, and the crossing lies 12 further
        // along x.
        float t = (c->CachedZ() - ray.origin.z) / dir.z;
        // The plane lies behind the origin or beyond the reach.
        if (t < 0 || t > distance) return;
        Vector3 p = ray.origin + dir * t;
        if (!c->BoundsMayHold({p.x, p.y})) return;
        const Shape2D& shape = c->CachedShape();
        if (!shape.HasSize() || !shape.Contains({p.x, p.y})) return;
        RaycastHit2D h;
        h.collider = Ref<Collider2D>(c);
        h.point = {p.x, p.y};
        // The reversed ray direction flattened into x-y, not the normal of an outline. A ray
        // straight along z has no x-y part to give.
        h.normal = Vector2(-dir.x, -dir.y).Normalized();
        h.distance = t;
        hits.push_back(std::move(h));
    });
    SortHits(hits, Owner2D);
    return hits;
}

RaycastHit2D Physics2D::GetRayIntersection(const Ray& ray, float distance, int layerMask) {
    std::vector<RaycastHit2D> hits = GetRayIntersectionAll(ray, distance, layerMask);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

// ---- registration ----

namespace {
template <class T>
TypeBuilder<T>& EnabledField(TypeBuilder<T>& b) {
    // Writes go through SetEnabled, so a value set by name takes the same path as one set from
    // code.
    return b.template Property<bool>(
        "enabled", [](const T& c) { return c.enabled(); }, [](T& c, bool on) { c.SetEnabled(on); });
}

// A shape value read and written by name; writes go through its assignment.
template <class T, class V, class Owner>
TypeBuilder<T>& ShapeField(TypeBuilder<T>& b, const std::string& name, ShapeValue<V> Owner::*member) {
    // The member may belong to a base of T, as offset does for each 2D collider. Assigning through
    // the ShapeValue matters because Collider2D rereads its shape values only after such a write.
    return b.template Property<V>(
        name, [member](const T& c) { return (c.*member).get(); }, [member](T& c, V v) { c.*member = std::move(v); });
}

// Adds the fields shared by the 2D colliders and returns the builder, so the caller can chain the
// type's own.
template <class T>
TypeBuilder<T>& Collider2DFields(TypeBuilder<T>& b) {
    EnabledField(b);
    return ShapeField(b, "offset", &Collider2D::offset);
}
}  // namespace

void RegisterPhysicsTypes() {
    // The helpers take the builder by non-const reference, which is why each one is held in a
    // named variable. The registered strings are the names scene files use, so renaming one breaks
    // scenes that mention it.
    auto box = RegisterComponent<BoxCollider>("BoxCollider");
    EnabledField(box)
        .Property<Vector3>(
            "center", [](const BoxCollider& c) { return c.center(); },
            [](BoxCollider& c, Vector3 v) { c.SetCenter(v); })
        .Property<Vector3>(
            "size", [](const BoxCollider& c) { return c.size(); },
            [](BoxCollider& c, Vector3 v) { c.SetSize(v); });

    auto box2D = RegisterComponent<BoxCollider2D>("BoxCollider2D");
    ShapeField(Collider2DFields(box2D), "size", &BoxCollider2D::size);

    auto polygon = RegisterComponent<PolygonCollider2D>("PolygonCollider2D");
    using Path = std::vector<Vector2>;
    // Points and paths are read and set through the class's functions rather than as ShapeValue
    // members, so ShapeField doesn't fit them. Both setters take over the passed vector by move.
    Collider2DFields(polygon)
        .Property<Path>(
            "points", [](const PolygonCollider2D& c) { return c.points(); },
            [](PolygonCollider2D& c, Path p) { c.SetPoints(std::move(p)); })
        .Property<std::vector<Path>>(
            "paths", [](const PolygonCollider2D& c) { return c.paths(); },
            [](PolygonCollider2D& c, std::vector<Path> p) { c.SetPaths(std::move(p)); });

    auto edge = RegisterComponent<EdgeCollider2D>("EdgeCollider2D");
    ShapeField(Collider2DFields(edge), "points", &EdgeCollider2D::points);

    auto circle = RegisterComponent<CircleCollider2D>("CircleCollider2D");
    ShapeField(Collider2DFields(circle), "radius", &CircleCollider2D::radius);
}

}  // namespace engine
