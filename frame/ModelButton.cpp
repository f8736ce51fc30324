/*
 * Tests touches against the object's own colliders, by ray for the 3D kind and by world point for
 * the 2D kind, and remembers one finger id between frames. Awake looks up the colliders and may
 * drop one of the wrong space, but it adds none; AddColl does that on request.
 */
#include "frame/ModelButton.h"

#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PolygonCollider2D.h"

void ModelButton::Awake() {
    engine::GameObject* go = gameObject();
    coll3D_ = engine::Ref<engine::Collider>(go->GetComponent<engine::Collider>());
    coll2D_ = engine::Ref<engine::Collider2D>(go->GetComponent<engine::Collider2D>());
    // Only a lone collider of the other space is removed. When both kinds are present both stay,
    // and a touch on either one counts as a hit.
    if (_space == _Space::_3D && coll3D_.IsNone() && coll2D_) {
        engine::object::DestroyImmediate(coll2D_.Get());
        coll2D_.Reset();
    } else if (_space == _Space::_2D && coll2D_.IsNone() && coll3D_) {
        engine::LogInfo("ModelButton: removed the 3D collider of " + go->name());
        engine::object::DestroyImmediate(coll3D_.Get());
        coll3D_.Reset();
    }
}

void ModelButton::AddColl() {
    engine::GameObject* go = gameObject();
    if (_space == _Space::_2D && coll2D_.IsNone())
        coll2D_ = engine::Ref<engine::Collider2D>(go->AddComponent<engine::PolygonCollider2D>());
    else if (_space == _Space::_3D && coll3D_.IsNone())
        coll3D_ = engine::Ref<engine::Collider>(go->AddComponent<engine::BoxCollider>());
}

bool ModelButton::HitByScreenPoint(engine::Vector2 screenPos) const {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return false;
    engine::Ray ray = cam->ScreenPointToRay({screenPos.x, screenPos.y, 0});
    if (const engine::Collider* c = coll3D_.Get()) {
        engine::RaycastHit hit;
        if (c->Raycast(ray, hit)) return true;
    }
    if (const engine::Collider2D* c = coll2D_.Get()) {
        engine::Vector3 w = cam->ScreenToWorldPoint({screenPos.x, screenPos.y, 0});
        if (c->OverlapPoint(engine::Vector2(w))) return true;
    }
    return false;
}

void ModelButton::Update() {
    int count = engine::Input::touchCount();
    for (int i = 0; i < count; ++i) {
        engine::Touch t = engine::Input::GetTouch(i);
        // A later touch that begins on the object replaces the held finger, so lifting the earlier
        // one then raises no click.
        if (t.phase == engine::TouchPhase::Began && HitByScreenPoint(t.position)) {
            finger_ = t.fingerId;
            engine::LogInfo("有" + std::to_string(count) + "手指" + std::to_string(t.fingerId) + gameObject()->name());
        }
        // Only the finger is compared at the end: a tap may end off the object.
        if (t.fingerId == finger_ && (t.phase == engine::TouchPhase::Ended)) {
            engine::LogInfo(std::to_string(t.fingerId) + "尝试成功！！");
            // Cleared before the event is raised, so listeners already read kNoFinger from
            // heldFinger().
            finger_ = kNoFinger;
            MyOnClick.Invoke();
        }
    }
}
