/*
 * Ties the sun's x to the camera's x by a fixed ratio and takes its y from a path of points. Start
 * picks the location and subscribes to the loading events. The first matching CloseLoading records
 * where sun and camera stand and works out the ratio. From then on each LateUpdate places the sun
 * from those recorded positions, so nothing adds up from frame to frame.
 */
#include "props/movers/SunTfMove.h"

#include <cmath>

#include "engine/camera/Camera.h"
#include "frame/DontDestory.h"
#include "frame/MyEvent.h"
#include "play/MyGlobal.h"
#include "play/SceneProperty.h"

namespace {

// A location no wider than the view leaves the camera nothing to pan.
constexpr float kNoPan = 1e-6f;

engine::Camera* MainCam() {
    SceneProperty* sp = SceneProperty::Instance();
    return sp ? sp->MainCam() : nullptr;
}

}  // namespace

void SunTfMove::Start() {
    // Before any location is current (a location switched on in the scene file) the scene's value stays.
    MyGlobal* global = MyGlobal::Instance();
    if (global && global->ActiveScene_Enum != SceneNameType::None) nameType = global->ActiveScene_Enum;
    if (MyEvent* hub = MyEvent::Instance()) {
        hub->CloseLoading.Add(this, &SunTfMove::OnCloseLoading);
        hub->LoadSceneDone.Add(this, &SunTfMove::OnLoadSceneDone);
    }
}

void SunTfMove::OnDestroy() {
    if (MyEvent* hub = MyEvent::LiveInstance()) {
        hub->CloseLoading.Remove(this, &SunTfMove::OnCloseLoading);
        hub->LoadSceneDone.Remove(this, &SunTfMove::OnLoadSceneDone);
    }
}

void SunTfMove::OnLoadSceneDone(SceneNameType scene) { canMove = scene == nameType; }

void SunTfMove::OnCloseLoading(SceneNameType scene) {
    // Later closings for the same location are ignored, so the start positions stay those of the
    // first one.
    if (scene != nameType || isInit) return;
    engine::Camera* cam = MainCam();
    // Tested before isInit is set, so that a later CloseLoading can try again.
    if (!cam) {
        engine::LogWarning("SunTfMove " + gameObject()->name() + ": no main camera to follow");
        return;
    }
    isInit = true;
    sunStartPos_World = transform()->position();
    camStartPos_World = cam->transform()->position();
    // With a ratio of 0 the sun keeps its starting x, though LateUpdate still puts it at the
    // path's height there.
    moveSpeed = 0;
    MyGlobal* global = MyGlobal::Instance();
    engine::GameObject* right = global ? global->rightDownRange.Get() : nullptr;
    DontDestory* root = DontDestory::Instance();
    if (!right || !root) {
        engine::LogWarning("SunTfMove " + gameObject()->name() + ": the location has no right bound; the sun stays");
        return;
    }
    // The camera is fully right when its view's right edge meets the bound, half a screen before
    // it. With the bound at 30, half a screen of 10 and the camera starting at 0, the travel is
    // 20; a sun going from -5 to 5 then gets a ratio of 0.5.
    const float camTravel = right->transform()->position().x - root->HalfScreenWidth_World() - camStartPos_World.x;
    if (std::fabs(camTravel) > kNoPan) moveSpeed = (sunEndPosX - sunStartPos_World.x) / camTravel;
}

void SunTfMove::LateUpdate() {
    if (!isInit) return;
    engine::Camera* cam = MainCam();
    if (!cam) return;
    engine::Transform* tf = transform();
    // With those numbers a camera at 10 puts the sun at -5 + 10 * 0.5 = 0. Nothing clamps x, so a
    // camera beyond its end carries the sun beyond sunEndPosX.
    const float x = sunStartPos_World.x + (cam->transform()->position().x - camStartPos_World.x) * moveSpeed;
    tf->SetPosition({x, PathHeight(x), tf->position().z});
}

float SunTfMove::PathHeight(float x) const {
    std::vector<engine::Vector3> path;
    for (const auto& p : sunPathPoints)
        if (p) path.push_back(p->transform()->position());
    if (path.empty()) return transform()->position().y;
    // The last segment that holds x wins.
    bool found = false;
    float y = 0;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const engine::Vector3 a = path[i], b = path[i + 1];
        // A segment that is vertical or runs right to left can't hold x, so the division below
        // never meets a zero width. The first point's own x is in no segment here and gets its
        // height from the nearer-end rule.
        if (x > a.x && x <= b.x) {
            // Linear between the two points: from (0, 2) to (4, 6), x = 1 gives 2 + 1/4 * 4 = 3.
            y = a.y + (x - a.x) / (b.x - a.x) * (b.y - a.y);
            found = true;
        }
    }
    if (found) return y;
    const engine::Vector3 first = path.front(), last = path.back();
    // At equal distance the first point wins.
    return std::fabs(x - first.x) <= std::fabs(x - last.x) ? first.y : last.y;
}
