/*
 * Answers pointer queries by asking the UI layer, which holds the pointer states and does the ray
 * casts; the component itself keeps the selection and settings. OnEnable registers it there and
 * OnDisable removes it. Without a current engine the static queries give null, false or an empty
 * list.
 */
#include "engine/ui/EventSystem.h"

#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"

namespace engine {

Camera* PointerEventData::pressCamera() const { return pressEventCamera.Get(); }
Camera* PointerEventData::enterCamera() const { return enterEventCamera.Get(); }

EventSystem* EventSystem::current() {
    if (!Engine::HasCurrent()) return nullptr;
    auto* ui = UiSystem::Find();
    return ui ? ui->currentEventSystem() : nullptr;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) {
    if (!Engine::HasCurrent()) return {};
    return UiSystem::Get().RaycastAll(screenPoint);
}

bool EventSystem::IsPointOverObjectNamed(Vector2 screenPoint, std::string_view name) {
    for (const auto& hit : RaycastAll(screenPoint))
        if (GameObject* o = hit.object(); o && o->name() == name) return true;
    return false;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) {
    // A known pointer is answered from its stored state, even when that holds no hit; the fresh
    // cast below is for an unknown one.
    if (const PointerEventData* p = PointerData(pointerId)) return p->pointerCurrentRaycast.isValid();
    // Touch screens have no pointer -1; the emulated mouse follows the primary touch.
    if (pointerId == -1 && Engine::HasCurrent() && !InputSystem::Get().touches().empty())
        return !RaycastAll(InputSystem::Get().mousePosition()).empty();
    return false;
}

const PointerEventData* EventSystem::PointerData(int pointerId) {
    if (!Engine::HasCurrent()) return nullptr;
    auto* ui = UiSystem::Find();
    return ui ? ui->PointerData(pointerId) : nullptr;
}

void EventSystem::Start() {
    // A selection made before Start is kept.
    if (!selected_ && firstSelectedGameObject) selected_ = firstSelectedGameObject;
}

void EventSystem::OnEnable() { UiSystem::Get().RegisterEventSystem(this); }

void EventSystem::OnDisable() {
    if (auto* ui = UiSystem::Find()) ui->UnregisterEventSystem(this);
}

}  // namespace engine
