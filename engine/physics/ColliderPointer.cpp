/*
 * Turns the mouse state of one frame into hook calls on the components of the picked object.
 * Dispatch settles the target first, either by a fresh Pick or by reusing the last hit when
 * PickMayDiffer finds nothing that could change it. It then sends press, release or drag, and
 * after those the hover hooks. Each fresh pick stores a snapshot of cameras, screen size, counters
 * and rays, and the next frame's check compares against exactly that snapshot, so the two must
 * cover the same inputs.
 */
#include "engine/physics/ColliderPointer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeValue.h"

namespace engine {

namespace {
using Hook = void (PointerHandler::*)();

// Enabled components of the object only; a handler may destroy anything,
// so each one is reached through its handle.
void Send(const Ref<GameObject>& target, Hook hook) {
    GameObject* o = target.Get();
    if (!o) return;
    // Handles are collected before the first hook runs, so a handler that adds or removes
    // components can't disturb this loop. The enabled test comes later, per component, so one
    // disabled by an earlier handler is skipped.
    std::vector<Ref<Component>> comps;
    comps.reserve(o->components().size());
    for (const auto& c : o->components()) comps.emplace_back(c.get());
    for (const auto& r : comps) {
        Component* c = r.Get();
        if (!c || !c->isActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<PointerHandler*>(c)) (h->*hook)();
    }
}

// Both callers test hit before calling this, so a pick that found nothing never counts as the same
// target.
bool Same(const PointerTarget& a, const PointerTarget& b) {
    return a.collider.GetHandle() == b.collider.GetHandle();
}
}  // namespace

// The callback captures this, so the service must live as long as the input system may call it.
ColliderPointer::ColliderPointer(Engine& engine) {
    engine.GetService<InputSystem>().SetDispatcher(InputSystem::Dispatcher::Colliders,
                                                   [this] { Dispatch(); });
}

ColliderPointer& ColliderPointer::Get() { return Engine::Current().GetService<ColliderPointer>(); }

PointerTarget ColliderPointer::Pick(Vector2 screenPoint) { return Pick(screenPoint, nullptr); }

PointerTarget ColliderPointer::Pick(Vector2 screenPoint, std::vector<PickRay>* rays) {
    if (!Engine::HasCurrent()) return {};
    std::vector<Camera*> cams = Camera::allCameras();
    // Stable, so cameras of equal depth keep the order of allCameras.
    std::stable_sort(cams.begin(), cams.end(),
                     [](const Camera* a, const Camera* b) { return a->depth > b->depth; });
    for (const Camera* cam : cams) {
        if (!cam->pixelRect().Contains(screenPoint)) continue;
        Ray ray = cam->ScreenPointToRay({screenPoint.x, screenPoint.y, 0});
        float reach = cam->farClipPlane - cam->nearClipPlane;
        // Recorded even when this camera then hits nothing: a collider moving onto its ray later
        // would take the pick from a lower camera. Cameras below the deciding one add no ray.
        if (rays) rays->push_back({ray, reach});
        int mask = cam->cullingMask & cam->eventMask & kDefaultRaycastLayers;
        RaycastHit hit3;
        bool has3 = Physics::Raycast(ray, hit3, reach, mask);
        RaycastHit2D hit2 = Physics2D::GetRayIntersection(ray, reach, mask);
        if (!has3 && !hit2) continue;
        bool take3 = has3;
        if (has3 && hit2) {
            float d = hit3.distance - hit2.distance;
            // Outside the tie distance the nearer hit wins: 3D at 4 and 2D at 6 give d = -2, so
            // the 3D one is taken. Within it the query order decides, which keeps the choice from
            // flickering on rounding.
            take3 = std::fabs(d) <= kTieDistance ? QueryOrderLess(hit3.collider.Get(), hit2.collider.Get())
                                                 : d < 0;
        }
        Component* c = take3 ? static_cast<Component*>(hit3.collider.Get()) : hit2.collider.Get();
        return {Ref<Component>(c), Ref<GameObject>(c->gameObject()), take3 ? hit3.distance : hit2.distance};
    }
    return {};
}

std::vector<ColliderPointer::CameraState> ColliderPointer::Cameras() {
    std::vector<CameraState> out;
    // The list is compared as a whole, order included, so an added, removed or reordered camera
    // also forces a new pick.
    for (Camera* c : Camera::allCameras())
        out.push_back({Ref<Camera>(c), c->transform()->worldStamp(), c->depth, c->orthographicSize, c->fieldOfView,
                       c->nearClipPlane, c->farClipPlane, c->orthographic, c->rect, c->cullingMask, c->eventMask});
    return out;
}

bool ColliderPointer::PickMayDiffer(Vector2 point) const {
    // Cheap comparisons come first; the ray walk below runs only when nothing but transforms has
    // changed.
    if (!picked_ || point != pickPoint_ || Screen::width() != screenW_ || Screen::height() != screenH_) return true;
    if (Cameras() != pickCameras_) return true;
    PhysicsWorld* world = PhysicsWorld::Find();
    if (!world) return static_cast<bool>(pickHit_);
    if (world->membership() != pickMembership_) return true;
    // A shape or layer written anywhere may put a collider under the pointer or take it away.
    if (ShapeEdits::count() != pickShapeEdits_ || GameObject::layerChanges() != pickLayers_) return true;
    if (Transform::latestStamp() == pickStamp_) return false;
    // The collider last hit has moved and may have left the ray, which could also let a lower
    // camera decide.
    if (Component* c = pickHit_.collider.Get(); c && c->transform()->worldStamp() > pickStamp_) return true;
    if (pickHit_ && !pickHit_.collider) return true;
    // Only colliders that may now lie on a pick ray can change the pick;
    // the broad phase finds them without visiting the far ones.
    bool differ = false;
    for (const PickRay& r : pickRays_) {
        world->ForEach3DOnRay(r.ray, r.reach, [&](Collider* c) {
            differ = differ || (c->transform()->worldStamp() > pickStamp_ && c->BoundsMayMeet(r.ray, r.reach));
        });
        if (std::fabs(r.ray.direction.z) < 1e-9f) continue;
        world->ForEach2DOnRay(r.ray, r.reach, [&](Collider2D* c) {
            if (differ || c->transform()->worldStamp() <= pickStamp_) return;
            // Where the ray crosses the collider's z plane: from z -10 with direction z 1, a
            // collider at z 5 gives t = 15. The box test there may report a change the exact shape
            // would not, which costs only an extra pick.
            float t = (c->CachedZ() - r.ray.origin.z) / r.ray.direction.z;
            Vector3 p = r.ray.GetPoint(t);
            differ = t >= 0 && t <= r.reach && c->BoundsMayHold({p.x, p.y});
        });
        if (differ) return true;
    }
    return false;
}

void ColliderPointer::Dispatch() {
    InputSystem& input = InputSystem::Get();
    Vector2 point = input.mousePosition();
    PointerTarget hit;
    if (input.mouseDown(0) || input.mouseUp(0) || PickMayDiffer(point)) {
        // Pick only appends, so rays of the previous pick must go first.
        pickRays_.clear();
        hit = Pick(point, &pickRays_);
        picked_ = true;
        pickPoint_ = point;
        pickHit_ = hit;
        pickCameras_ = Cameras();
        screenW_ = Screen::width();
        screenH_ = Screen::height();
        // The snapshot is complete before any hook is sent, so whatever a handler moves or edits
        // counts as a change next frame.
        pickStamp_ = Transform::latestStamp();
        PhysicsWorld* world = PhysicsWorld::Find();
        pickMembership_ = world ? world->membership() : 0;
        pickShapeEdits_ = ShapeEdits::count();
        pickLayers_ = GameObject::layerChanges();
    } else {
        hit = pickHit_;
    }

    if (input.mouseDown(0)) {
        pressed_ = hit;
        if (hit) Send(hit.object, &PointerHandler::OnMouseDown);
    } else if (!input.mouseHeld(0)) {
        PointerTarget was = pressed_;
        // Cleared before the hooks, so a handler reading pressed() during release finds nothing.
        // OnMouseUp goes to the object that was pressed wherever the pointer is now;
        // OnMouseUpAsButton precedes it only if the pointer is still on the same collider.
        pressed_ = {};
        if (was.object) {
            if (hit && Same(hit, was)) Send(was.object, &PointerHandler::OnMouseUpAsButton);
            Send(was.object, &PointerHandler::OnMouseUp);
        }
    } else if (pressed_.object) {
        Send(pressed_.object, &PointerHandler::OnMouseDrag);
    }

    if (hit && Same(hit, hovered_)) {
        Send(hit.object, &PointerHandler::OnMouseOver);
    } else {
        if (hovered_.object) Send(hovered_.object, &PointerHandler::OnMouseExit);
        if (hit) {
            Send(hit.object, &PointerHandler::OnMouseEnter);
            Send(hit.object, &PointerHandler::OnMouseOver);
        }
    }
    // Updated last, so hovered() still gives the previous target inside every hook of this frame.
    hovered_ = hit;
}

}  // namespace engine
