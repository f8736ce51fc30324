/*
 * Casts a screen point against the graphics of one canvas. RaycastInto turns the point into a ray
 * and, when its cached walk is out of date, runs Visit to list the graphics with their world
 * frames and screen boxes. Each entry that survives the box check goes to TestGraphic, which
 * intersects the ray with the rect's plane and then asks the graphic and the masks. Frames are
 * composed from parent to child, so FrameOf has to work down from the root before Visit can start.
 * Raycast sorts the hits, while RaycastInto leaves them in walk order.
 */
#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// What stays the same for every graphic during one cast. cam may be null, and hits then report
// distance 0.
struct CastContext {
    const GraphicRaycaster* module;
    const Canvas* canvas;
    const Camera* cam;
    Ray ray;
    Vector2 point;
    int sortingOrder;
    std::vector<RaycastResult>* out;
};

// World frame of a node, carried down the walk so each element costs one
// step instead of a climb to the root per query.
struct Frame {
    Vector3 c0{1, 0, 0}, c1{0, 1, 0}, c2{0, 0, 1};  // local axes in world space, scaled
    Vector3 origin;
    Quaternion rotation;
    bool rotated = false;  // rotation differs from identity somewhere up the chain
    Rect rect;             // the node's rect in its own space
    bool hasRect = false;

    Vector3 Apply(Vector3 v) const { return c0 * v.x + c1 * v.y + c2 * v.z; }
    // Composes this frame with the child's local transform. If c0 is (2, 0, 0), a child at local x
    // = 10 with scale 3 and no rotation gets c0 = (6, 0, 0) and an origin 20 further along x.
    Frame Child(const Transform* t) const {
        Frame f;
        Quaternion q = t->localRotation();
        Vector3 s = t->localScale();
        // Without rotation it is enough to scale the parent's axes. This path also leaves rotated
        // false, which lets TestGraphic skip the quaternion product.
        if (q.x == 0 && q.y == 0 && q.z == 0) {
            f.c0 = c0 * s.x;
            f.c1 = c1 * s.y;
            f.c2 = c2 * s.z;
            f.rotation = rotation;
        } else {
            // Columns of the rotation matrix of q, scaled.
            float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
            float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z, wx = q.w * q.x, wy = q.w * q.y,
                  wz = q.w * q.z;
            f.c0 = Apply(Vector3{1 - 2 * (yy + zz), 2 * (xy + wz), 2 * (xz - wy)} * s.x);
            f.c1 = Apply(Vector3{2 * (xy - wz), 1 - 2 * (xx + zz), 2 * (yz + wx)} * s.y);
            f.c2 = Apply(Vector3{2 * (xz + wy), 2 * (yz - wx), 1 - 2 * (xx + yy)} * s.z);
            f.rotation = rotation * q;
            f.rotated = true;
        }
        f.rotated = f.rotated || rotated;
        // The local position is given in the parent's space, so it goes through this frame's axes
        // and not through the child's.
        f.origin = origin + Apply(t->localPosition());
        if (const RectData* r = t->rect()) {
            // Anchors take a share of the parent's size and sizeDelta is added: a parent 800 wide,
            // anchors 0 to 1 and a sizeDelta of -100 give 700. A parent without a rect counts as
            // size 0, leaving sizeDelta alone.
            Rect p = hasRect ? rect : Rect{};
            Vector2 size{p.width * (r->anchorMax.x - r->anchorMin.x) + r->sizeDelta.x,
                         p.height * (r->anchorMax.y - r->anchorMin.y) + r->sizeDelta.y};
            // The pivot is the origin of the node's own space, so a width of 700 with pivot 0.5
            // runs from -350 to 350.
            f.rect = {-r->pivot.x * size.x, -r->pivot.y * size.y, size.x, size.y};
            f.hasRect = true;
        }
        return f;
    }
};

// Signed volume spanned by the three vectors; it is 0 when they lie in one plane.
float Det(Vector3 a, Vector3 b, Vector3 c) { return Vector3::Dot(a, Vector3::Cross(b, c)); }

void TestGraphic(Graphic* g, const Frame& f, const CastContext& cx, const std::vector<int>& path) {
    if (!f.hasRect || !g->raycastTarget || !g->isActiveAndEnabled()) return;
    Vector3 forward = f.rotated ? f.rotation * Vector3::Forward() : Vector3::Forward();
    // A graphic seen from the front has its forward axis pointing the same way as the ray. Zero or
    // less means it is edge-on or turned away.
    if (cx.module->ignoreReversedGraphics && Vector3::Dot(forward, cx.ray.direction) <= 0) return;
    // Solve origin + x·c0 + y·c1 = ray.origin + d·dir for the local point (x, y) and distance d.
    Vector3 back = -cx.ray.direction;
    float det = Det(f.c0, f.c1, back);
    // Near 0 the ray runs parallel to the rect's plane, or an axis is scaled to nothing, so there
    // is no single point to solve for and the divisions below would blow up.
    if (std::fabs(det) < 1e-12f) return;
    Vector3 b = cx.ray.origin - f.origin;
    // Cramer's rule: each unknown replaces its own column with b. For c0 = (2, 0, 0), c1 = (0, 1,
    // 0), origin (4, 2, 100) and a ray along +z from (10, 5, 0), det is -2 and the result is x =
    // 3, y = 3, d = 100.
    float x = Det(b, f.c1, back) / det, y = Det(f.c0, b, back) / det, d = Det(f.c0, f.c1, b) / det;
    // Rects behind the ray's start are dropped only when there is a camera; without one, depth
    // doesn't matter and d may be negative.
    if (cx.cam && d < -1e-4f) return;
    const Rect& r = f.rect;
    if (x < r.xMin() || x > r.xMax() || y < r.yMin() || y > r.yMax()) return;
    // The graphic's own filter and the masks are asked last, just for points already inside the
    // rect.
    if (!g->Raycast(cx.point, cx.cam)) return;
    if (!UiMasks::Allows(g, cx.point, cx.cam)) return;
    RaycastResult hit;
    hit.gameObject = g->gameObject();
    hit.graphic = g;
    hit.module = const_cast<GraphicRaycaster*>(cx.module);
    hit.eventCamera = const_cast<Camera*>(cx.cam);
    hit.distance = cx.cam ? d : 0;
    hit.screenPosition = cx.point;
    hit.worldPosition = cx.ray.GetPoint(d);
    hit.sortingOrder = cx.sortingOrder;
    hit.hierarchyPath = path;
    cx.out->push_back(std::move(hit));
}

// A graphic to test, with its object's frame, and for overlay casts the
// screen box of its rect (widened for rounding) to skip it cheaply.
struct Entry {
    Ref<Graphic> graphic;
    Frame frame;
    std::vector<int> path;
    Vector2 lo, hi;
};

void Add(std::vector<Entry>& out, Graphic* g, const Frame& f, const std::vector<int>& path) {
    Entry e{Ref<Graphic>(g), f, path, {}, {}};
    if (f.hasRect) {
        const Rect& r = f.rect;
        Vector3 corners[4] = {f.origin + f.Apply({r.xMin(), r.yMin(), 0}), f.origin + f.Apply({r.xMax(), r.yMin(), 0}),
                              f.origin + f.Apply({r.xMin(), r.yMax(), 0}), f.origin + f.Apply({r.xMax(), r.yMax(), 0})};
        e.lo = e.hi = {corners[0].x, corners[0].y};
        for (const Vector3& c : corners) {
            e.lo = {std::min(e.lo.x, c.x), std::min(e.lo.y, c.y)};
            e.hi = {std::max(e.hi.x, c.x), std::max(e.hi.y, c.y)};
        }
        // The margin grows with the box: one whose longer side is 999 is widened by 1 on every
        // side. It must not be too tight, since a point outside the box never reaches the exact
        // test.
        float pad = 1e-3f * (1 + std::max(e.hi.x - e.lo.x, e.hi.y - e.lo.y));
        e.lo = e.lo - Vector2{pad, pad};
        e.hi = e.hi + Vector2{pad, pad};
    }
    out.push_back(std::move(e));
}

// The graphics in test order: each object's graphics (past the eighth first,
// then the first eight), then its children; another enabled canvas ends the
// walk there. Inactive children are walked too, since an entry is kept for
// the rest of the frame and the test checks activity when it runs.
void Visit(const GameObject* o, const Frame& f, const Canvas* own, std::vector<int>& path, bool root,
           std::vector<Entry>& out) {
    Graphic* graphics[8];
    int count = 0;
    for (const auto& c : o->components()) {
        if (c->IsKind(Component::kGraphicKind)) {
            auto* g = static_cast<Graphic*>(c.get());
            // The first eight wait until the loop ends, so a nested canvas later in the component
            // list can still end the walk before they are added.
            if (count < 8)
                graphics[count++] = g;
            else
                Add(out, g, f, path);
        } else if (!root && c->IsKind(Component::kCanvasKind)) {
            auto* canvas = static_cast<const Canvas*>(c.get());
            // The starting object is exempt through root, and a disabled canvas doesn't cut the
            // walk, so graphics below it still count for this one.
            if (canvas != own && canvas->enabled()) return;
        }
    }
    for (int i = 0; i < count; ++i) Add(out, graphics[i], f, path);
    const auto& children = o->children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        const GameObject* child = children[i].get();
        // path is shared by the whole recursion, so each push needs its pop; entries store their
        // own copy.
        path.push_back(static_cast<int>(i));
        Visit(child, f.Child(child->transform()), own, path, false, out);
        path.pop_back();
    }
}

// The frame of an object, built from the scene root down.
Frame FrameOf(const GameObject* o) {
    std::vector<const GameObject*> chain;
    // Collected from the object upwards, then applied in reverse, because each frame needs its
    // parent's axes and rect first.
    for (; o; o = o->parent()) chain.push_back(o);
    Frame f;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) f = f.Child((*it)->transform());
    return f;
}

}  // namespace

struct GraphicRaycaster::Walk {
    // The state the list was built from. A difference in any member makes the stored frames or
    // graphics stale.
    struct Key {
        std::uint64_t epoch, transforms, hierarchy, lists;
        const Canvas* canvas;
        bool operator==(const Key&) const = default;
    } key{0, 0, 0, 0, nullptr};
    std::vector<Entry> entries;
};

GraphicRaycaster::GraphicRaycaster() = default;
GraphicRaycaster::~GraphicRaycaster() = default;

Canvas* GraphicRaycaster::canvas() const { return GetComponent<Canvas>(); }

Camera* GraphicRaycaster::eventCamera() const {
    Canvas* c = canvas();
    return c ? c->EventCamera() : nullptr;
}

void GraphicRaycaster::RaycastInto(Vector2 screenPoint, std::vector<RaycastResult>& out) const {
    if (!isActiveAndEnabled()) return;
    Canvas* c = canvas();
    if (!c || !c->isActiveAndEnabled()) {
        if (!c) LogWarning("GraphicRaycaster on '" + gameObject()->name() + "' has no canvas on its object");
        return;
    }
    const Camera* cam = c->EventCamera();
    // A camera that covers part of the screen takes no hits outside that part.
    if (cam && !cam->pixelRect().Contains(screenPoint)) return;
    CastContext cx{this,        c,
                   cam,         RectTransformUtility::ScreenPointToRay(cam, screenPoint),
                   screenPoint, c->rootCanvas()->sortingOrder,
                   &out};
    Engine& engine = Engine::Current();
    UiSystem& ui = UiSystem::Get();
    Walk::Key key{ui.castEpoch(), Transform::latestStamp(), engine.hierarchyVersion(), ui.listVersion(), c};
    if (!walk_) walk_ = std::make_unique<Walk>();
    // Epoch 0 rules out reuse, so the walk is then done anew on every call.
    if (key.epoch == 0 || !(walk_->key == key)) {
        walk_->key = key;
        walk_->entries.clear();
        std::vector<int> path;
        // Climbing while inserting at the front gives sibling indices from the scene root down to
        // this object. Visit extends this path, so hits from different canvases have comparable
        // paths.
        for (const GameObject* o = gameObject(); o; o = o->parent())
            path.insert(path.begin(), o->transform()->GetSiblingIndex());
        Visit(gameObject(), FrameOf(gameObject()), c, path, true, walk_->entries);
    }
    // An overlay ray runs along +z through the point, so boxes rule most graphics out.
    bool overlayRay = !cam && cx.ray.direction == Vector3::Forward();
    for (const Entry& e : walk_->entries) {
        Graphic* g = e.graphic.Get();
        // The list can outlive a graphic it names, in which case the reference gives null.
        if (!g) continue;
        if (overlayRay && e.frame.hasRect &&
            (screenPoint.x < e.lo.x || screenPoint.x > e.hi.x || screenPoint.y < e.lo.y || screenPoint.y > e.hi.y))
            continue;
        TestGraphic(g, e.frame, cx, e.path);
    }
}

std::vector<RaycastResult> GraphicRaycaster::Raycast(Vector2 screenPoint) const {
    std::vector<RaycastResult> out;
    RaycastInto(screenPoint, out);
    // The walk lists parents before their children, which isn't front to back.
    UiSystem::SortHits(out);
    return out;
}

GraphicRaycaster* GraphicRaycaster::FindInParents(const GameObject* element) {
    // The search begins at the element itself and passes over disabled ray casters, so a farther
    // ancestor may supply the answer.
    for (const GameObject* o = element; o; o = o->parent())
        for (GraphicRaycaster* r : o->GetComponents<GraphicRaycaster>())
            if (r->enabled()) return r;
    return nullptr;
}

void GraphicRaycaster::OnEnable() { UiSystem::Get().RegisterRaycaster(this); }

void GraphicRaycaster::OnDisable() {
    if (auto* ui = UiSystem::Find()) ui->UnregisterRaycaster(this);
}

}  // namespace engine
