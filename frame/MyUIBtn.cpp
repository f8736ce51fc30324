/*
 * Mouse messages become Press and Release calls that take a screen position. Press records where
 * the pointer went down, and Release turns a short enough distance from there into a click, after
 * raising OnMouseUp_.
 */
#include "frame/MyUIBtn.h"

#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "frame/DontDestory.h"

void MyUIBtn::Start() {
    engine::GameObject* go = gameObject();
    // A collider of either kind is kept; only an object with none gets a 2D box.
    if (!go->GetComponent<engine::Collider>() && !go->GetComponent<engine::Collider2D>())
        go->AddComponent<engine::BoxCollider2D>();
}

void MyUIBtn::OnMouseDown() { Press(engine::Vector2(engine::Input::mousePosition())); }

void MyUIBtn::OnMouseUp() { Release(engine::Vector2(engine::Input::mousePosition())); }

void MyUIBtn::Press(engine::Vector2 screenPos) {
    if (!canClick) return;
    if (clickPlaySound)
        if (DontDestory* root = DontDestory::Instance()) root->PlayClickSound();
    downPos_ = screenPos;
    if (!ignoreUI && DontDestory::IsPointerHitUI(screenPos)) return;
    OnMouseDown_.Raise();
}

void MyUIBtn::Release(engine::Vector2 screenPos) {
    if (!ignoreUI && DontDestory::IsPointerHitUI(screenPos)) return;
    OnMouseUp_.Raise();
    engine::Camera* cam = engine::Camera::main();
    if (!cam) {
        engine::LogWarning("MyUIBtn: no main camera; the release of " + gameObject()->name() + " is no click");
        return;
    }
    engine::Vector3 down = cam->ScreenToWorldPoint({downPos_.x, downPos_.y, 0});
    engine::Vector3 up = cam->ScreenToWorldPoint({screenPos.x, screenPos.y, 0});
    // Measured in world units on x and y, not in pixels; a distance equal to canClickDis is no
    // click.
    if (engine::Vector2::Distance(engine::Vector2(up), engine::Vector2(down)) < canClickDis && canClick) {
        // Set before the event so listeners can read the clicked place; z is the object's own.
        clickPos_W = {up.x, up.y, transform()->position().z};
        OnMouseClick.Raise();
    }
}
