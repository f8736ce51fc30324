/*
 * Start compares the location's right bound with half the screen width, widens both bounds if it
 * falls short, and settles the camera's smothDis for this location. OnEnable applies that value
 * again on later showings and OnDisable puts the default back. The value lives on the shared
 * MoveCam, so each showing has to write it anew.
 */
#include "props/FitLeftRightPoint.h"

#include "frame/DontDestory.h"
#include "play/MoveCam.h"

namespace {

void SetSmothDis(float dis, bool create) {
    // Hiding goes through LiveInstance, so switching a location off does not ask Instance for a
    // camera mover.
    if (MoveCam* mc = create ? MoveCam::Instance() : MoveCam::LiveInstance()) mc->smothDis = dis;
}

}  // namespace

void FitLeftRightPoint::Start() {
    engine::Transform* left = transform()->Find("Left");
    engine::Transform* right = transform()->Find("Right");
    if (!left || !right) {
        engine::LogWarning("FitLeftRightPoint: " + gameObject()->name() + " lacks \"Left\" or \"Right\"; bounds kept");
    } else if (DontDestory* root = DontDestory::Instance()) {
        const float half = root->HalfScreenWidth_World();
        // Only the right bound is tested, and both are then placed evenly around x 0. With a half
        // width of 9, a right bound at 7 gives -9 and 9 and the 0.1 band; one at 9 or beyond
        // changes nothing.
        if (right->position().x < half) {
            left->SetPosition({-half, left->position().y, 0});
            right->SetPosition({half, right->position().y, 0});
            camSmothDis = kNarrowSmothDis;
        }
    }
    // Set even when a bound is missing, so OnEnable still applies the default band. Before this
    // point OnEnable does nothing, as the band is not decided yet.
    isInit = true;
    SetSmothDis(camSmothDis, true);
}

void FitLeftRightPoint::OnEnable() {
    if (isInit) SetSmothDis(camSmothDis, true);
}

void FitLeftRightPoint::OnDisable() { SetSmothDis(kDefaultSmothDis, false); }
