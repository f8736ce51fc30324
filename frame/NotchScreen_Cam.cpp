/*
 * Sets the camera's viewport from NotchScreen once at start, then through its onScreenRotate event
 * until the component is destroyed.
 */
#include "frame/NotchScreen_Cam.h"

#include "frame/NotchScreen.h"

void NotchScreen_Cam::Start() {
    cam = engine::Ref<engine::Camera>(GetComponent<engine::Camera>());
    if (cam.IsNone()) engine::LogWarning("NotchScreen_Cam: no camera on " + gameObject()->name());
    NotchScreen* notch = NotchScreen::Instance();
    if (!notch) return;
    notch_ = engine::Ref<NotchScreen>(notch);
    // The event is raised only on a change, so the current rectangle has to be applied here by
    // hand.
    SetCamRect(notch->nowCamRect);
    notch->onScreenRotate.Add(this, &NotchScreen_Cam::SetCamRect);
}

void NotchScreen_Cam::OnDestroy() {
    // Goes through the stored reference, so the removal is skipped when NotchScreen is already
    // gone.
    if (NotchScreen* notch = notch_.Get()) notch->onScreenRotate.Remove(this, &NotchScreen_Cam::SetCamRect);
}

void NotchScreen_Cam::SetCamRect(engine::Rect camRect) {
    if (engine::Camera* c = cam.Get()) c->rect = camRect;
}
