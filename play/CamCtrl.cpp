/*
 * Drags the camera against the pointer's movement and lets it glide on after release. A press
 * stops a running glide, each held frame moves by the change since the last one, and the release
 * extends the last step into a tween. The reference point's y drives the camera's z.
 */
#include "play/CamCtrl.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "play/MoveCam.h"

namespace {

constexpr float kCoastFactor = 8;
constexpr float kCoastSpeed = 20;  // world units a second

}  // namespace

engine::Vector3 CamCtrl::Clamped(engine::Vector3 p) {
    if (!ldTf || !ruTf) {
        if (!warnedNoCorners_) {
            warnedNoCorners_ = true;
            engine::LogWarning("CamCtrl: " + gameObject()->name() +
                               " lacks ldTf or ruTf; its moves are not limited");
        }
        return p;
    }
    engine::Vector3 lo = ldTf->transform()->position();
    engine::Vector3 hi = ruTf->transform()->position();
    // The inner max keeps the range valid when the corners are swapped, as std::clamp needs low <=
    // high; x then rests on lo.x.
    p.x = std::clamp(p.x, lo.x, std::max(lo.x, hi.x));
    p.z = std::clamp(p.z, lo.z, std::max(lo.z, hi.z));
    return p;
}

void CamCtrl::Update() {
    if (!canMoveCam) return;
    engine::Vector2 pointer(engine::Input::mousePosition());
    engine::Transform* t = transform();
    if (engine::Input::GetMouseButtonDown(0)) {
        camMoveTween.Kill();
        lastRefPos = nowRefPos = MoveCam::RefWorldPoint(pointer);
    } else if (engine::Input::GetMouseButton(0)) {
        nowRefPos = MoveCam::RefWorldPoint(pointer);
        engine::Vector3 p = t->position();
        engine::Vector3 next =
            Clamped({p.x - (nowRefPos.x - lastRefPos.x), p.y, p.z - (nowRefPos.y - lastRefPos.y)});
        t->SetPosition(next);
        disBetweenFrame = lastRefPos - nowRefPos;
        lastRefPos = nowRefPos;
    }
    if (engine::Input::GetMouseButtonUp(0)) {
        engine::Vector3 p = t->position();
        engine::Vector3 target =
            Clamped({p.x + kCoastFactor * disBetweenFrame.x, p.y, p.z + kCoastFactor * disBetweenFrame.y});
        // A last step of 0.5 aims 4 units ahead and takes 4 / 20 = 0.2 seconds; a clamped target
        // shortens the time too.
        camMoveTween = engine::tween::Move(t, target, engine::Vector3::Distance(p, target) / kCoastSpeed);
    }
}
