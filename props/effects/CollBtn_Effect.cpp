/*
 * Spawns a copy at the point where the press began, with the button's transform as its parent.
 */
#include "props/effects/CollBtn_Effect.h"

#include "engine/camera/Camera.h"
#include "play/SceneProperty.h"
#include "props/effects/SpawnAt.h"

void CollBtn_Effect::Start() {
    MyCollButton::Start();
    OnMouseClick.Add(this, &CollBtn_Effect::OnClick);
}

void CollBtn_Effect::OnClick() {
    SceneProperty* sp = SceneProperty::Instance();
    engine::Camera* cam = sp ? sp->MainCam() : nullptr;
    // mouseDownPos is a screen point and needs the camera; without one the world point clickPos_W
    // serves.
    engine::Vector3 at = cam ? cam->ScreenToWorldPoint({mouseDownPos.x, mouseDownPos.y, 0}) : clickPos_W;
    at.z = 0;
    EffectSpawn::PooledCopy(EffectItem, at, transform(), "CollBtn_Effect");
}
