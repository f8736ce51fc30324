/*
 * Start fits the box collider to the chosen dimensionality; the mouse handlers then move the
 * object while isClick is set between press and release.
 */
#include "frame/ModelDrag.h"

#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"

void ModelDrag::Start() {
    engine::GameObject* go = gameObject();
    if (dimensionality == Dimensionality::_2D) {
        // Only box colliders are looked at, so a collider of another shape is left in place.
        if (auto* box = go->GetComponent<engine::BoxCollider>()) engine::object::DestroyImmediate(box);
        if (!go->GetComponent<engine::BoxCollider2D>()) go->AddComponent<engine::BoxCollider2D>();
    } else {
        if (auto* box = go->GetComponent<engine::BoxCollider2D>()) engine::object::DestroyImmediate(box);
        if (!go->GetComponent<engine::BoxCollider>()) go->AddComponent<engine::BoxCollider>();
    }
}

void ModelDrag::OnMouseDown() { isClick = true; }

void ModelDrag::OnMouseDrag() {
    if (!isClick) return;
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    engine::Vector3 m = cam->ScreenToWorldPoint(engine::Input::mousePosition());
    engine::Transform* t = transform();
    // x and y are absolute, not a movement: the mouse at world (3, 2) with offset (0.5, 0) gives x
    // 3.5 and y 2, wherever the object was gripped.
    t->SetPosition({m.x + offset.x, m.y + offset.y, t->position().z + offset.z});
}

void ModelDrag::OnMouseUp() { isClick = false; }
