/*
 * Keeps the registered 3D and 2D colliders in two lists with a broad phase over each, narrows
 * point and ray queries to an x-y region, and puts equally distant hits in a fixed order. A query
 * first runs Sync on its grid, which compares membership, transform stamps and shape edits with
 * those of its last run and does the smallest pass that covers the difference. The Region
 * functions then give a padded box, or say that all or none of the colliders qualify. Both grids
 * share one membership count, the watch keys and the transform move log, so draining the log has
 * to serve both at once.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ColliderPointer.h"
#include "engine/physics/ShapeValue.h"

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
    // Entries are matched by handle, so one whose collider is gone can be passed over without
    // touching the collider.
    Handle h = c->GetHandle();
    for (const auto& r : list)
        if (r.GetHandle() == h) return;
    list.emplace_back(c);
}
template <class T>
void RemoveOne(std::vector<Ref<T>>& list, T* c) {
    Handle h = c->GetHandle();
    auto it = std::find_if(list.begin(), list.end(), [&](const Ref<T>& r) { return r.GetHandle() == h; });
    // Erasing in place keeps the rest in registration order, the order queries promise. A collider
    // that is not listed is ignored.
    if (it != list.end()) list.erase(it);
}
}  // namespace

void PhysicsWorld::Add(Collider* c) {
    AddOnce(colliders_, c);
    // The count moves even when the collider was already listed, which costs no more than a
    // rebuild. Both grids compare it, so a change to either list rebuilds each grid at its next
    // sync.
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

// ---- broad phase ----

namespace {
// Widening of query regions beyond the slack of the per-collider bounds tests.
float Slack(float scale) { return 1e-3f * (1 + std::fabs(scale)); }

struct Placed {
    BroadPhase::Box box;
    float zMin, zMax;
};

Placed PlaceOf(const Collider2D* c) {
    Placed p;
    c->CachedExtent(p.box.lo, p.box.hi);
    // A 2D shape lies in one z plane, so its range has no thickness.
    p.zMin = p.zMax = c->CachedZ();
    return p;
}

Placed PlaceOf(const Collider* c) {
    Bounds b = c->CachedBounds();
    Vector3 lo = b.min(), hi = b.max();
    return {{{lo.x, lo.y}, {hi.x, hi.y}}, lo.z, hi.z};
}

// One infinite or NaN bound is enough to fail; SyncList then clears the grid's placed flag and
// queries walk the whole list.
bool Finite(const Placed& p) {
    return std::isfinite(p.box.lo.x) && std::isfinite(p.box.lo.y) && std::isfinite(p.box.hi.x) &&
           std::isfinite(p.box.hi.y) && std::isfinite(p.zMin) && std::isfinite(p.zMax);
}

}  // namespace

// Brings one list's broad phase up to date: from scratch when the list
// changed; else box by box for every collider when a shape value changed,
// for those whose transform chain moved when an ancestor may have moved or
// the move log fell short, and otherwise for those the move log named.
template <class T>
bool PhysicsWorld::SyncList(std::vector<Ref<T>>& list, Grid& g, Pass pass, std::uint64_t since) {
    const std::size_t n = list.size();
    std::vector<BroadPhase::Box> boxes;
    if (pass == Pass::Rebuild) {
        boxes.reserve(n);
        g.zLo.assign(n, 0);
        g.zHi.assign(n, 0);
        g.finite.assign(n, 1);
        g.entryTransforms.assign(n, nullptr);
        g.nextOnSame.assign(n, -1);
        g.queued.assign(n, 0);
        g.moved.clear();
    }
    // A Moved pass starts by trusting the stored z range; place raises the flag when an entry's z
    // or finiteness changes, and only then are the minimum and maximum searched again.
    bool rangeChanged = pass != Pass::Moved;
    auto place = [&](std::size_t i, T* c) {
        Placed p = PlaceOf(c);
        char finite = Finite(p);
        if (g.zLo[i] != p.zMin || g.zHi[i] != p.zMax || g.finite[i] != finite) rangeChanged = true;
        g.zLo[i] = p.zMin;
        g.zHi[i] = p.zMax;
        g.finite[i] = finite;
        // A rebuild gathers the boxes in list order, so a box's index in the broad phase equals
        // its entry's index. Later passes rely on that numbering and touch the broad phase only
        // where a box really differs.
        if (pass == Pass::Rebuild)
            boxes.push_back(p.box);
        else if (!(g.phase.box(i) == p.box))
            g.phase.Move(i, p.box);
    };
    if (pass == Pass::Moved) {
        for (std::uint32_t i : g.moved) {
            T* c = i < n ? list[i].Get() : nullptr;
            // A dead entry ends the pass early; Sync then drops it and rebuilds, so the partly
            // updated grid is not used.
            if (!c) return false;
            place(i, c);
        }
    } else {
        // The scan reads each one's stamp through the kept transform, asking
        // for the lines a few entries ahead.
        constexpr std::size_t kLookahead = 8;
        for (std::size_t i = 0; i < n; ++i) {
            T* c = list[i].Get();
            if (!c) return false;
            if (pass == Pass::Rebuild) g.entryTransforms[i] = c->transform();
            if (pass == Pass::Scan) {
                if (i + kLookahead < n) __builtin_prefetch(g.entryTransforms[i + kLookahead]);
                // Entries whose stamp is not newer than the last sync keep their box, and their
                // cached bounds are not read.
                if (!g.entryTransforms[i]->MovedSince(since)) continue;
            }
            place(i, c);
        }
    }
    // The queue is emptied after the other passes too, because they have already covered the
    // entries in it. Resetting just the queued flags avoids clearing the whole array.
    for (std::uint32_t i : g.moved) g.queued[i] = 0;
    g.moved.clear();
    if (pass == Pass::Rebuild) {
        g.phase.Rebuild(boxes);
        g.firstByKey.assign(watched_.size() + n, -1);
        // Walking backwards and putting each entry at the head of its chain leaves the chains
        // ascending. If entries 2 and 5 share a transform, 5 goes in first, then 2 points to 5,
        // and the chain reads 2, 5, -1.
        for (std::size_t i = n; i-- > 0;) {
            std::uint32_t k = Watch(list[i].Get()->transform());
            if (k > g.firstByKey.size()) g.firstByKey.resize(k, -1);
            g.nextOnSame[i] = g.firstByKey[k - 1];
            g.firstByKey[k - 1] = static_cast<std::int32_t>(i);
        }
    }
    if (rangeChanged) {
        g.zMin = g.zLo.empty() ? 0 : *std::min_element(g.zLo.begin(), g.zLo.end());
        g.zMax = g.zHi.empty() ? 0 : *std::max_element(g.zHi.begin(), g.zHi.end());
        g.placed = std::find(g.finite.begin(), g.finite.end(), 0) == g.finite.end();
    }
    return true;
}

std::uint32_t PhysicsWorld::Watch(Transform* t) {
    std::uint32_t k = t->watchKey();
    // A key counts only if its slot still names this transform. Keys from another world, or from
    // before watched_ was cleared, fail the comparison and are replaced. Zero means no key, so key
    // k lives in slot k - 1.
    if (k != 0 && k <= watched_.size() && watched_[k - 1] == t) return k;
    watched_.push_back(t);
    k = static_cast<std::uint32_t>(watched_.size());
    t->SetWatchKey(k);
    return k;
}

void PhysicsWorld::DrainMoves() {
    // Another reader (a second engine's world) cleared the log first, or it overflowed.
    const bool intact = Transform::moveLogClears() == logClears_ && Transform::moveLogComplete();
    for (Grid* g : {&grid2D_, &grid3D_}) {
        // Lost moves cannot be recovered, so the grid must compare stamps. The flag stays until
        // that grid's own Sync, since the other grid's Sync may be the one draining the log now.
        if (!intact) g->scanAll = true;
        if (g->scanAll || !g->built) continue;
        for (Transform* t : Transform::moveLog()) {
            if (!t) continue;
            std::uint32_t k = t->watchKey();
            // Skips transforms that carry no collider in this grid and keys that belong to another
            // world.
            if (k == 0 || k > g->firstByKey.size() || k > watched_.size() || watched_[k - 1] != t) continue;
            for (std::int32_t e = g->firstByKey[k - 1]; e >= 0; e = g->nextOnSame[static_cast<std::size_t>(e)]) {
                auto i = static_cast<std::uint32_t>(e);
                // A transform may be logged several times; the flag keeps its entry from being
                // queued twice.
                if (g->queued[i]) continue;
                g->queued[i] = 1;
                g->moved.push_back(i);
            }
        }
    }
    Transform::ClearMoveLog();
    // Stored after the clear, so a different count at the next drain shows that someone else
    // emptied the log in between.
    logClears_ = Transform::moveLogClears();
}

void PhysicsWorld::Sync(Grid& g, bool threeD) {
    // Read before the work and stored after it, so a change arriving during the pass still looks
    // new to the next call.
    std::uint64_t transforms = Transform::latestStamp(), edits = ShapeEdits::count();
    bool rebuild = !g.built || g.membership != membership_;
    if (!rebuild && g.transforms == transforms && g.edits == edits) return;
    // The limit leaves room for normal turnover: with 100 colliders in both lists together, the
    // keys start over once there are more than 656.
    if (rebuild && watched_.size() > 4 * (colliders_.size() + colliders2D_.size()) + 256) {
        // Keys of colliders long gone pile up: start the keys over, and the
        // other grid with them.
        watched_.clear();
        (threeD ? grid2D_ : grid3D_).built = false;
    }
    // Must come before the pass is chosen, because it may set scanAll.
    DrainMoves();
    // The first condition that holds wins. The edit count does not say which collider changed, so
    // an edit makes every box be read again.
    Pass pass = rebuild                                                     ? Pass::Rebuild
                : g.edits != edits                                          ? Pass::Every
                : g.scanAll || Transform::BranchesMovedSince(g.transforms) ? Pass::Scan
                                                                            : Pass::Moved;
    // A second round is needed only when the first met a dead entry; it rebuilds from the cleaned
    // list.
    for (int attempt = 0; attempt < 2; ++attempt) {
        bool whole = threeD ? SyncList(colliders_, g, pass, g.transforms) : SyncList(colliders2D_, g, pass, g.transforms);
        if (whole) break;
        // A collider freed without its destroy hook: drop it and start over.
        auto dropDead = [](auto& list) { std::erase_if(list, [](const auto& r) { return !r.Get(); }); };
        threeD ? dropDead(colliders_) : dropDead(colliders2D_);
        ++membership_;
        pass = Pass::Rebuild;
    }
    g.built = true;
    g.scanAll = false;
    // Taken after the loop, so the increment made while dropping dead entries is not mistaken for
    // a new change.
    g.membership = membership_;
    g.transforms = transforms;
    g.edits = edits;
}

PhysicsWorld::Region PhysicsWorld::Region2DAt(Vector2 p) {
    Sync(grid2D_, false);
    if (!grid2D_.placed) return {{}, true};
    // The padding grows with the coordinate to stay above float rounding: at 9 it is 0.01.
    Vector2 pad{Slack(p.x), Slack(p.y)};
    return {{p - pad, p + pad}};
}

namespace {
// The x-y box of the segment from a to b, widened by the slack.
BroadPhase::Box SegmentBox(Vector2 a, Vector2 b) {
    Vector2 lo{std::min(a.x, b.x), std::min(a.y, b.y)}, hi{std::max(a.x, b.x), std::max(a.y, b.y)};
    Vector2 pad{Slack(std::max(std::fabs(lo.x), std::fabs(hi.x))), Slack(std::max(std::fabs(lo.y), std::fabs(hi.y)))};
    return {lo - pad, hi + pad};
}
}  // namespace

PhysicsWorld::Region PhysicsWorld::Region2DAlong(Vector2 o, Vector2 d, float distance) {
    Sync(grid2D_, false);
    // A non-finite origin cannot form a usable box, so every collider is offered instead.
    if (!grid2D_.placed || !std::isfinite(o.x) || !std::isfinite(o.y)) return {{}, true};
    // Infinite reach is cut to the shapes' extent, which holds every box.
    const BroadPhase::Box& ext = grid2D_.phase.extent();
    Vector2 far = ext.hi - ext.lo;
    // The way to the low corner plus both side lengths is at least the distance to any point of
    // the extent. For an extent from 0 to 10 on both axes and an origin at (-5, 0) the span is 25,
    // while the far corner is about 18 away.
    float span = std::fabs(o.x - ext.lo.x) + std::fabs(o.y - ext.lo.y) + far.x + far.y;
    float reach = std::min(distance, span + 1);
    // Written as a negation so that a NaN distance also becomes zero, as a negative one does.
    if (!(reach >= 0)) reach = 0;
    return {SegmentBox(o, o + d * (reach + Slack(reach)))};
}

PhysicsWorld::Region PhysicsWorld::Region2DOnRay(const Ray& ray, float reach) {
    Sync(grid2D_, false);
    const Grid& g = grid2D_;
    Vector3 o = ray.origin, d = ray.direction;
    if (!g.placed || !std::isfinite(o.x) || !std::isfinite(o.y) || !std::isfinite(o.z)) return {{}, true};
    // With no shapes, or a ray running parallel to the shapes' planes, nothing can be crossed.
    if (grid2D_.phase.size() == 0 || std::fabs(d.z) < 1e-9f) return {{}, false, true};
    // Each shape is met where the ray crosses its plane; t grows with z
    // (or falls), so the crossings lie between those of the outer planes.
    float ta = (g.zMin - o.z) / d.z, tb = (g.zMax - o.z) / d.z;
    // Crossings behind the origin or past the reach are cut off. With planes from z 0 to 10, an
    // origin at z -10, a direction z of 1 and a reach of 15, the span 10 to 20 becomes 10 to 15.
    float t0 = std::max(0.0f, std::min(ta, tb)), t1 = std::min(reach, std::max(ta, tb));
    if (!(t0 <= t1)) return {{}, false, true};
    Vector3 a = o + d * t0, b = o + d * t1;
    return {SegmentBox({a.x, a.y}, {b.x, b.y})};
}

PhysicsWorld::Region PhysicsWorld::Region3DOnRay(const Ray& ray, float reach) {
    Sync(grid3D_, true);
    const Grid& g = grid3D_;
    Vector3 o = ray.origin, d = ray.direction;
    if (!g.placed || !std::isfinite(o.x) || !std::isfinite(o.y) || !std::isfinite(o.z)) return {{}, true};
    if (g.phase.size() == 0) return {{}, false, true};
    // The ray cut to the extent of every box, with more slack than the boxes' own test.
    const BroadPhase::Box& ext = g.phase.extent();
    // The broad phase knows only x and y, so z can rule out a ray only here, through the grid's
    // overall range.
    const float lo[3] = {ext.lo.x, ext.lo.y, g.zMin}, hi[3] = {ext.hi.x, ext.hi.y, g.zMax};
    float t0 = 0, t1 = reach;
    for (int k = 0; k < 3; ++k) {
        float pad = Slack(hi[k] - lo[k]) + Slack(std::max(std::fabs(lo[k]), std::fabs(hi[k])));
        // Dividing by a direction this small would blow up; the ray keeps its coordinate on this
        // axis, so the origin alone decides whether it misses.
        if (std::fabs(d[k]) < 1e-12f) {
            if (o[k] < lo[k] - pad || o[k] > hi[k] + pad) return {{}, false, true};
            continue;
        }
        float a = (lo[k] - pad - o[k]) / d[k], b = (hi[k] + pad - o[k]) / d[k];
        // A ray running towards lower values enters through the high side.
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
    }
    // A small overlap failure is tolerated, so rounding cannot discard a grazing ray; the next
    // line then closes the inverted range.
    if (t0 > t1 + Slack(t1) * 10) return {{}, false, true};
    t1 = std::max(t0, t1);
    Vector3 a = ray.GetPoint(t0), b = ray.GetPoint(t1);
    return {SegmentBox({a.x, a.y}, {b.x, b.y})};
}

namespace {
// Each axis is a column of the rotation matrix of a unit quaternion, times the scale on that axis.
// A quarter turn about z has z and w near 0.707, so zz and wz are 0.5 and the x axis becomes (0,
// 1, 0).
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
        // Axes are directions and must not pick up the parent's position; the origin must. A child
        // at x 1 under a parent at x 5 with scale 2 ends at 7, with its x axis doubled.
        for (auto& a : m.axis) a = up.Linear(a);
        m.origin = up.Apply(m.origin);
    }
    return m;
}

bool InLayerMask(const GameObject* o, int mask) {
    // Shifting as unsigned keeps masks with the top bit set well defined.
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
    // A component without an object gets the default key: z 0 and an empty path, which sorts
    // before any other path at that z.
    if (!o) return k;
    k.z = o->transform()->position().z;
    // Collected from the object upwards and reversed later. The third child of the second root in
    // the first scene gives 2, 1, then scene 0, which reversed reads 0, 1, 2.
    for (const GameObject* g = o; g; g = g->parent()) k.path.push_back(g->transform()->GetSiblingIndex());
    int sceneIndex = 0;
    if (Engine::HasCurrent()) {
        Engine& e = Engine::Current();
        std::vector<Scene*> scenes = e.LoadedScenes();
        Scene* s = o->scene();
        auto it = std::find(scenes.begin(), scenes.end(), s);
        // With two loaded scenes, these get 0 and 1, the persistent scene 2 and an unlisted scene
        // 3.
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
    // A run is measured from its first hit, not from neighbour to neighbour, so close hits cannot
    // chain into a long tie. At 0, 0.00008 and 0.00016 the first two tie and the third starts a
    // new run.
    for (std::size_t start = 0; start < order.size();) {
        std::size_t end = start + 1;
        while (end < order.size() && distances[order[end]] - distances[order[start]] <= kTieDistance) ++end;
        if (end - start > 1) {
            std::vector<std::pair<OrderKey, std::size_t>> run;
            run.reserve(end - start);
            // Building a key walks the hierarchy, so it is done once per hit and only for runs of
            // two or more.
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
