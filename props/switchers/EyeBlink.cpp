#include "props/switchers/EyeBlink.h"

#include "engine/log/Log.h"

void EyeBlink::OnEnable() {
    Init();
    Show(openEye_Spr);
    if (blink_) StopCoroutine(blink_);
    blink_ = StartCoroutine(Blink(), "Blink");
}

void EyeBlink::OnDisable() {
    // Switching only the component off would leave the routine running.
    StopCoroutine(blink_);
    blink_ = {};
}

void EyeBlink::Init() {
    if (isInited) return;
    if (!eye_SR) {
        // Not marked done, so a display set later still gives the open picture.
        engine::LogWarning("EyeBlink on " + gameObject()->name() + ": no eye display; it does not blink");
        return;
    }
    isInited = true;
    openEye_Spr = eye_SR->sprite();
}

void EyeBlink::Show(const std::shared_ptr<engine::Sprite>& picture) {
    if (eye_SR) eye_SR->SetSprite(picture);
}

engine::Routine EyeBlink::Blink() {
    while (true) {
        if (engine::Random::Range(0, 4) != 0) {
            // Named waits: a temporary inside co_await is not reliably destroyed once by GCC 12.
            engine::Wait open = engine::WaitForSeconds(engine::Random::Range(2.0f, 4.0f));
            co_await open;
        }
        Show(closeEye_Spr);
        engine::Wait closed = engine::WaitForSeconds(kClosedSeconds);
        co_await closed;
        Show(openEye_Spr);
        engine::Wait reopened = engine::WaitForSeconds(kOpenSeconds);
        co_await reopened;
    }
}
