/*
 * Shifts a scene layer against the camera, in proportion to how far the camera has moved since
 * arrival at the layer's location. Start fixes which location the layer answers to, the two event
 * handlers switch isInit on and off around a stay, and LateUpdate works from the stored start
 * points, not from the last frame, so no rounding error adds up.
 */
#include "play/MoveBg.h"

#include "engine/camera/Camera.h"
#include "frame/DontDestory.h"
#include "frame/MyEvent.h"
#include "play/MyGlobal.h"
#include "play/SceneProperty.h"

namespace {

engine::Camera* MainCamera() {
    SceneProperty* sp = SceneProperty::Instance();
    return sp ? sp->MainCam() : nullptr;
}

}  // namespace

void MoveBg::Start() {
    if (MyGlobal* global = MyGlobal::LiveInstance()) nameType = global->ActiveScene_Enum;
    MyEvent* hub = MyEvent::Instance();
    if (!hub) return;
    hub->CloseLoading.Add(this, &MoveBg::OnCloseLoading);
    hub->GetMyData.Add(this, &MoveBg::OnGetMyData);
}

void MoveBg::OnCloseLoading(SceneNameType location) {
    if (location != nameType) return;
    engine::Camera* cam = MainCamera();
    if (!cam) {
        engine::LogWarning("MoveBg: no main camera; " + gameObject()->name() + " stays put");
        return;
    }
    startPos_World = engine::Vector2(transform()->position());
    camStartPos_World = engine::Vector2(cam->transform()->position());
    isInit = true;
}

void MoveBg::OnGetMyData() {
    DontDestory* root = DontDestory::LiveInstance();
    if (root && root->lastSceneName == nameType) isInit = false;
}

void MoveBg::LateUpdate() {
    if (!isInit) return;
    engine::Camera* cam = MainCamera();
    if (!cam) return;
    engine::Vector3 c = cam->transform()->position();
    engine::Vector3 p = transform()->position();
    // With moveSpeed 0.2, a camera going from x 0 to 5 puts the layer 0.2 * (0 - 5) = -1 from its
    // start.
    float x = startPos_World.x + moveSpeed * (camStartPos_World.x - c.x);
    float y = justX ? p.y : startPos_World.y + moveSpeed * (camStartPos_World.y - c.y);
    transform()->SetPosition({x, y, p.z});
}
