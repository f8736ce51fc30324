/*
 * Turns collider presses and releases into three events. Press stores the screen point and Release
 * measures from it, so a click depends on both; the mouse callbacks just pass in the current
 * pointer position.
 */
#include "play/MyCollButton.h"

#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider2D.h"
#include "frame/AudioManager.h"
#include "frame/DontDestory.h"
#include "play/SceneProperty.h"

void MyCollButton::Start() {
    engine::GameObject* go = gameObject();
    if (!go->GetComponent<engine::Collider>() && !go->GetComponent<engine::Collider2D>())
        go->AddComponent<engine::BoxCollider>();
}

void MyCollButton::OnDestroy() {
    OnMouseDown_.Clear();
    OnMouseUp_.Clear();
    OnMouseClick.Clear();
}

void MyCollButton::OnMouseDown() { Press(engine::Vector2(engine::Input::mousePosition())); }

void MyCollButton::OnMouseUp() { Release(engine::Vector2(engine::Input::mousePosition())); }

// clickPlaySound takes priority: isOne and sounds matter only when it is false.
void MyCollButton::Press(engine::Vector2 screenPos) {
    if (!canClick) return;
    // The sound plays also for a press over the interface.
    if (clickPlaySound) {
        if (DontDestory* root = DontDestory::Instance()) root->PlayClickSound();
    } else if (isOne) {
        if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(sounds, false);
    }
    // Stored before the interface check, so even a press that raises no event updates the point
    // Release measures from.
    mouseDownPos = screenPos;
    if (!ignoreUI && DontDestory::IsPointerHitUI(screenPos)) return;
    OnMouseDown_.Raise();
}

// OnMouseUp_ is raised even with canClick false; only the click tests it.
void MyCollButton::Release(engine::Vector2 screenPos) {
    if (!ignoreUI && DontDestory::IsPointerHitUI(screenPos)) return;
    OnMouseUp_.Raise();
    SceneProperty* sp = SceneProperty::Instance();
    engine::Camera* cam = sp ? sp->MainCam() : nullptr;
    if (!cam) {
        engine::LogWarning("MyCollButton: no main camera; the release of " + gameObject()->name() + " is no click");
        return;
    }
    // Both points through the camera as it is now, so only the pointer's own movement counts.
    engine::Vector3 down = cam->ScreenToWorldPoint({mouseDownPos.x, mouseDownPos.y, 0});
    engine::Vector3 up = cam->ScreenToWorldPoint({screenPos.x, screenPos.y, 0});
    float d = engine::Vector2::Distance(engine::Vector2(up), engine::Vector2(down));
    // At the default canClickDis of 0.3, a drag of 0.2 units still clicks and one of 0.4 does not.
    if (d < canClickDis && canClick) {
        clickPos_W = {up.x, up.y, transform()->position().z};
        OnMouseClick.Raise();
    }
}
