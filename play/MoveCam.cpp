/*
 * Turns a finger's movement into camera movement between the bounds held by MyGlobal. TouchDown
 * claims a finger, Update moves the camera by the difference between lastRefPos and nowRefPos, and
 * a release goes through ForceTouchUp to Rebound or Coast, whose tween the next accepted TouchDown
 * kills. moveScale links these steps: Update lowers it past an end, and ForceTouchUp reads it to
 * choose the tween and puts it back to 1. The height comes from GetYPosInLine during a pan and a
 * coast.
 */
#include "play/MoveCam.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "frame/DontDestory.h"
#include "frame/MyEvent.h"
#include "play/MyGlobal.h"
#include "play/SceneProperty.h"
#include "play/TouchFrame.h"

namespace {

// Example: 0.5 units in the last moving frame aim the camera 8 * 0.5 = 4 units further, and at 20
// units a second that coast takes 0.2 s.
constexpr float kCoastFactor = 8;
constexpr float kCoastSpeed = 20;  // world units a second
constexpr float kReboundSeconds = 0.2f;

engine::Camera* MainCamera() {
    SceneProperty* sp = SceneProperty::Instance();
    return sp ? sp->MainCam() : nullptr;
}

}  // namespace

bool MoveCam::PanRange(float& left, float& right, float& half) {
    MyGlobal* global = MyGlobal::LiveInstance();
    SceneProperty* sp = SceneProperty::Instance();
    if (!global || !sp || !global->leftRange || !global->rightDownRange) return false;
    left = global->leftRange->transform()->position().x;
    right = global->rightDownRange->transform()->position().x;
    half = sp->HalfScreenWidth_World();
    return true;
}

void MoveCam::Start() {
    MyEvent* hub = MyEvent::Instance();
    if (!hub) return;
    hub->LoadSceneDone.Add(this, &MoveCam::OnLoadSceneDone);
    hub->GetMyData.Add(this, &MoveCam::OnGetMyData);
}

void MoveCam::OnLoadSceneDone(SceneNameType) {
    MyGlobal* global = MyGlobal::LiveInstance();
    engine::Transform* root = global ? global->ActiveScene_Tf() : nullptr;
    SetCamPath_Tf(root ? root->Find("CamPath") : nullptr);
    SetCanUse(true);
    // canUse is true only if SetCanUse found the active root and its "Left", so root is not null
    // when "Right" is looked up.
    if (canUse && !root->Find("Right"))
        engine::LogWarning("MoveCam: " + root->gameObject()->name() +
                           " has \"Left\" but no \"Right\"; the camera does not pan");
}

void MoveCam::OnGetMyData() {
    if (engine::Camera* cam = MainCamera()) {
        engine::Vector3 p = cam->transform()->position();
        cam->transform()->SetPosition({p.x, 0, p.z});
    }
}

void MoveCam::SetCanUse(bool value) {
    if (!value) {
        canUse = false;
        return;
    }
    MyGlobal* global = MyGlobal::LiveInstance();
    engine::Transform* root = global ? global->ActiveScene_Tf() : nullptr;
    canUse = root && root->Find("Left");
}

engine::Transform* MoveCam::camPath_Tf() const {
    if (!_camPath_Tf) return nullptr;
    for (const auto& p : camPathPoints)
        if (p) return _camPath_Tf->transform();
    return nullptr;
}

void MoveCam::SetCamPath_Tf(engine::Transform* path) {
    _camPath_Tf = path ? path->gameObject() : nullptr;
    camPathPoints.clear();
    if (!path) return;
    for (int i = 0; i < path->childCount(); ++i) camPathPoints.emplace_back(path->GetChild(i)->gameObject());
}

float MoveCam::GetYPosInLine() {
    engine::Camera* cam = MainCamera();
    if (!cam) return 0;
    return GetYPosInLine(cam->transform()->position().x);
}

float MoveCam::GetYPosInLine(float camPosX_W) {
    engine::Camera* cam = MainCamera();
    float currentY = cam ? cam->transform()->position().y : 0;
    std::vector<engine::Vector3> points;
    if (_camPath_Tf)
        for (const auto& p : camPathPoints)
            if (p) points.push_back(p->transform()->position());
    if (points.empty()) return currentY;
    if (camPosX_W <= points.front().x) return points.front().y;
    if (camPosX_W > points.back().x) return points.back().y;
    std::size_t a = 0, b = 0;
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        if (points[i].x < camPosX_W && camPosX_W <= points[i + 1].x) a = i, b = i + 1;
    // Points out of x order can leave no segment; the first point's height then holds.
    if (points[b].x == points[a].x) return points[a].y;
    // Linear interpolation: between points (0, 0) and (10, 2), a camera x of 5 gives 0 + 2 * 5 /
    // 10 = 1.
    return points[a].y +
           (points[b].y - points[a].y) * (camPosX_W - points[a].x) / (points[b].x - points[a].x);
}

engine::Vector3 MoveCam::RefWorldPoint(engine::Vector2 screen) {
    MyGlobal* global = MyGlobal::LiveInstance();
    if (engine::Camera* ref = global ? global->referenceCamera.Get() : nullptr)
        return ref->ScreenToWorldPoint({screen.x, screen.y, 0});
    static bool warned = false;
    if (!warned) {
        warned = true;
        engine::LogWarning(
            "MoveCam: no reference camera; panning measures the finger against the main camera's view");
    }
    // Relative to the main camera, so the point still does not shift while it pans.
    engine::Camera* cam = MainCamera();
    if (!cam) return {};
    return cam->ScreenToWorldPoint({screen.x, screen.y, 0}) - cam->transform()->position();
}

void MoveCam::TouchDown(const engine::Touch& touch) {
    if (!ignoreUI && DontDestory::IsPointerHitUI(touch.position)) return;
    TouchFrame* frame = TouchFrame::LiveInstance();
    int held = frame ? frame->fingerCount : 0;
    // A second finger cannot take over a pan while TouchFrame counts a finger down; with a count
    // of 0 a leftover fingerID is replaced.
    if (!canUse || (fingerID >= 0 && held > 0)) return;
    fingerID = touch.fingerId;
    if (camTween) camTween->Kill();
    camTween.reset();
    // Both points start equal, so the camera does not jump when the finger lands.
    lastRefPos = nowRefPos = RefWorldPoint(touch.position);
}

void MoveCam::TouchUp(const engine::Touch& touch) {
    if (canUse && touch.fingerId == fingerID) ForceTouchUp();
}

void MoveCam::Update() {
    int count = engine::Input::touchCount();
    // Ends the pan even if no TouchUp for this finger arrived.
    if (count == 0 && fingerID >= 0) ForceTouchUp();
    if (fingerID < 0 || !canUse || count == 0) return;
    engine::Camera* cam = MainCamera();
    float L = 0, R = 0, h = 0;
    if (!cam || !PanRange(L, R, h)) return;
    for (int i = 0; i < engine::Input::touchCount(); ++i) {
        engine::Touch touch = engine::Input::GetTouch(i);
        if (touch.fingerId != fingerID) continue;
        nowRefPos = RefWorldPoint(touch.position);
        // lastRefPos stays, so the camera catches up once the finger leaves the interface.
        if (!ignoreUI && DontDestory::IsPointerHitUI(touch.position)) return;
        engine::Transform* camTf = cam->transform();
        engine::Vector3 p = camTf->position();
        float y = GetYPosInLine();
        float x = p.x - (nowRefPos.x - lastRefPos.x) * moveScale;
        // With L = -10, R = 10, h = 4 and smothDis = 1, x stays within -7 to 7, one unit past the
        // resting range of -6 to 6. The max keeps the upper limit from falling below the lower one
        // in a location narrower than the view, which std::clamp does not allow.
        x = std::clamp(x, L + h - smothDis, std::max(L + h - smothDis, R - h + smothDis));
        // Gives the scale for the next step, not this one: 0.5 units past an end it is 0.1 / 1.5,
        // about 0.07. A finger that reverses or rests sets the scale back to 1, so the way back
        // runs at full rate.
        auto rubber = [this](float e) { return e > smothDis ? 0.0f : 0.1f / (e + smothDis); };
        if (x < L + h)
            moveScale = lastRefPos.x < nowRefPos.x ? rubber(std::fabs(x - L - h)) : 1.0f;
        else if (x > R - h)
            moveScale = lastRefPos.x > nowRefPos.x ? rubber(std::fabs(x - R + h)) : 1.0f;
        camTf->SetPosition({x, y, p.z});
        disBetweenFrame = lastRefPos.x - nowRefPos.x;
        lastRefPos = nowRefPos;
    }
}

void MoveCam::ForceTouchUp() {
    fingerID = -1;
    if (moveScale < 1) {
        Rebound();
        moveScale = 1;
        return;
    }
    // A tween already set is kept, so a repeated call starts no second coast.
    if (camTween) return;
    Coast();
}

void MoveCam::Coast() {
    engine::Camera* cam = MainCamera();
    float L = 0, R = 0, h = 0;
    if (!cam || !PanRange(L, R, h)) return;
    float x = cam->transform()->position().x;
    // The clamp also brings back a camera released past an end while moveScale is 1, as after
    // resting the finger there. If the view is wider than the location, the target is L + h.
    float target = std::clamp(x + kCoastFactor * disBetweenFrame, L + h, std::max(L + h, R - h));
    engine::Ref<MoveCam> self(this);
    engine::Ref<engine::Camera> camRef(cam);
    engine::Tween coast = engine::tween::MoveX(cam->transform(), target, std::fabs(x - target) / kCoastSpeed);
    // MoveX drives only x, so the path's height is applied on each step; the handles let the
    // callback do nothing once either object is gone.
    coast.OnUpdate([self, camRef] {
        if (!self || !camRef) return;
        engine::Vector3 p = camRef->transform()->position();
        camRef->transform()->SetPosition({p.x, self->GetYPosInLine(), p.z});
    });
    camTween = coast;
}

void MoveCam::Rebound() {
    engine::Camera* cam = MainCamera();
    float L = 0, R = 0, h = 0;
    if (!cam || !PanRange(L, R, h)) return;
    if (cam->ViewportToWorldPoint({0, 0, 0}).x < L)
        camTween = engine::tween::MoveX(cam->transform(), L + h, kReboundSeconds);
    else if (cam->ViewportToWorldPoint({1, 1, 1}).x > R)
        camTween = engine::tween::MoveX(cam->transform(), R - h, kReboundSeconds);
}
