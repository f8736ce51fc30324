#include "engine/physics/ColliderPointer.h"

#include <algorithm>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"

namespace engine {

namespace {
using Hook = void (PointerHandler::*)();

// Enabled components of the object only; a handler may destroy anything,
// so each one is reached through its handle.
void Send(const Ref<GameObject>& target, Hook hook) {
    GameObject* o = target.Get();
    if (!o) return;
    std::vector<Ref<Component>> comps;
    comps.reserve(o->components().size());
    for (const auto& c : o->components()) comps.emplace_back(c.get());
    for (const auto& r : comps) {
        Component* c = r.Get();
        if (!c || !c->isActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<PointerHandler*>(c)) (h->*hook)();
    }
}

bool Same(const PointerTarget& a, const PointerTarget& b) {
    return a.collider.GetHandle() == b.collider.GetHandle();
}
}  // namespace

ColliderPointer::ColliderPointer(Engine& engine) {
    engine.GetService<InputSystem>().SetDispatcher(InputSystem::Dispatcher::Colliders,
                                                   [this] { Dispatch(); });
}

ColliderPointer& ColliderPointer::Get() { return Engine::Current().GetService<ColliderPointer>(); }

PointerTarget ColliderPointer::Pick(Vector2 screenPoint) {
    if (!Engine::HasCurrent()) return {};
    std::vector<Camera*> cams = Camera::allCameras();
    std::stable_sort(cams.begin(), cams.end(),
                     [](const Camera* a, const Camera* b) { return a->depth > b->depth; });
    for (const Camera* cam : cams) {
        if (!cam->pixelRect().Contains(screenPoint)) continue;
        Ray ray = cam->ScreenPointToRay({screenPoint.x, screenPoint.y, 0});
        float reach = cam->farClipPlane - cam->nearClipPlane;
        int mask = cam->cullingMask & cam->eventMask & kDefaultRaycastLayers;
        RaycastHit hit3;
        bool has3 = Physics::Raycast(ray, hit3, reach, mask);
        RaycastHit2D hit2 = Physics2D::GetRayIntersection(ray, reach, mask);
        if (!has3 && !hit2) continue;
        bool take3 = has3;
        if (has3 && hit2) {
            float d = hit3.distance - hit2.distance;
            take3 = std::fabs(d) <= kTieDistance ? QueryOrderLess(hit3.collider.Get(), hit2.collider.Get())
                                                 : d < 0;
        }
        Component* c = take3 ? static_cast<Component*>(hit3.collider.Get()) : hit2.collider.Get();
        return {Ref<Component>(c), Ref<GameObject>(c->gameObject()), take3 ? hit3.distance : hit2.distance};
    }
    return {};
}

void ColliderPointer::Dispatch() {
    InputSystem& input = InputSystem::Get();
    PointerTarget hit = Pick(input.mousePosition());

    if (input.mouseDown(0)) {
        pressed_ = hit;
        if (hit) Send(hit.object, &PointerHandler::OnMouseDown);
    } else if (!input.mouseHeld(0)) {
        PointerTarget was = pressed_;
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
    hovered_ = hit;
}

}  // namespace engine
