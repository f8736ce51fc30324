#include "play/MoveCam.h"

#include "play/SceneProperty.h"

void MoveCam::SetCamPath_Tf(engine::Transform* path) {
    _camPath_Tf = path ? path->gameObject() : nullptr;
    camPathPoints.clear();
    if (!path) return;
    for (int i = 0; i < path->childCount(); ++i) camPathPoints.emplace_back(path->GetChild(i)->gameObject());
}

float MoveCam::GetYPosInLine() {
    engine::Camera* cam = SceneProperty::Instance() ? SceneProperty::Instance()->MainCam() : nullptr;
    if (!cam) return 0;
    return GetYPosInLine(cam->transform()->position().x);
}

float MoveCam::GetYPosInLine(float camPosX_W) {
    engine::Camera* cam = SceneProperty::Instance() ? SceneProperty::Instance()->MainCam() : nullptr;
    float currentY = cam ? cam->transform()->position().y : 0;
    std::vector<engine::Vector3> points;
    if (_camPath_Tf)
        for (const auto& p : camPathPoints)
            if (p) points.push_back(p->transform()->position());
    if (points.empty()) return currentY;
    std::size_t a = 0, b = 0;
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        if (points[i].x < camPosX_W && camPosX_W <= points[i + 1].x) a = i, b = i + 1;
    // Outside the path's span the first segment is degenerate; keep the first point's height.
    if (points[b].x == points[a].x) return points[a].y;
    return points[a].y + (points[b].y - points[a].y) * (camPosX_W - points[a].x) / (points[b].x - points[a].x);
}

// Panning itself comes with the camera's touch handling.
void MoveCam::TouchDown(const engine::Touch&) {}
void MoveCam::TouchUp(const engine::Touch&) {}
void MoveCam::ForceTouchUp() { fingerID = -1; }
void MoveCam::SetCanUse(bool value) { canUse = value; }
