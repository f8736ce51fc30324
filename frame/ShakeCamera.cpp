/*
 * Offsets an object by a fresh random vector each frame while isShake holds. GetInstance attaches
 * the shaker on the first request and stores the object's position; Update counts time down and
 * puts the object back there when time runs out. isShake and time are set from outside.
 */
#include "frame/ShakeCamera.h"

#include "engine/camera/Camera.h"

ShakeCamera* ShakeCamera::GetInstance() {
    if (ShakeCamera* live = instance_.Get()) return live;
    if (shakeObject.IsNone()) {
        engine::Camera* cam = engine::Camera::main();
        if (!cam) {
            engine::LogWarning("ShakeCamera: no main camera to shake");
            return nullptr;
        }
        shakeObject = engine::Ref<engine::GameObject>(cam->gameObject());
        engine::LogWarning("震动的物体是相机，请注意这是您想要的吗？");
    }
    engine::GameObject* obj = shakeObject.Get();
    startPosition = obj->transform()->position();
    ShakeCamera* shake = obj->AddComponent<ShakeCamera>();
    instance_ = engine::Ref<ShakeCamera>(shake);
    return shake;
}

void ShakeCamera::Update() {
    if (!isShake) return;
    time -= engine::Time::deltaTime();
    engine::Transform* t = transform();
    if (time < 0) {
        // A later shake that sets only isShake lasts one second.
        time = 1;
        isShake = false;
        t->SetPosition(startPosition);
        lastOffset_ = engine::Vector3::Zero();
        return;
    }
    // Last frame's offset comes off first, so the offsets do not add up.
    t->SetLocalPosition(t->localPosition() - lastOffset_);
    engine::Vector3 offset = engine::Random::insideUnitSphere() / 3.0f * ShakeScale;
    lastOffset_ = offset * ShakeScale;
    t->SetLocalPosition(t->localPosition() + lastOffset_);
}
