/*
 * Sizes and places root canvases so that they cover the screen or a camera's view, and finds the
 * root canvas and camera that a nested canvas depends on. Placement reads the screen size, scale
 * factor and camera afresh at each call, so a change to one of them shows only after the next
 * Place.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// Divides out the parent's scale: a world scale of 2 under a parent scaled 4 gives a local 0.5. A
// parent axis of 0 gives 0 instead of a division by zero.
void SetWorldScale(Transform* t, float s) {
    Transform* p = t->parent();
    Vector3 ps = p ? p->lossyScale() : Vector3::One();
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    t->SetLocalScale({div(s, ps.x), div(s, ps.y), div(s, ps.z)});
}

}  // namespace

void Canvas::SetWorldCamera(Camera* cam) {
    worldCamera = cam;
    if (isActiveAndEnabled()) Place();
}

void Canvas::SetScaleFactor(float f) {
    // The negated test also rejects NaN; Place divides by this factor, so it must stay above 0.
    if (!(f > 0) || !std::isfinite(f)) {
        LogError("Canvas.scaleFactor must be above 0; kept " + std::to_string(scaleFactor_));
        return;
    }
    scaleFactor_ = f;
}

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    if (!gameObject()) return root;
    // Climbs to the top without stopping at the first hit, so the last enabled canvas found is the
    // outermost.
    for (GameObject* o = gameObject()->parent(); o; o = o->parent())
        for (Canvas* c : o->GetComponents<Canvas>())
            if (c->enabled()) {
                root = c;
                break;
            }
    return root;
}

bool Canvas::drawsAsOverlay() const {
    const Canvas* root = rootCanvas();
    if (root->renderMode == RenderMode::ScreenSpaceOverlay) return true;
    return root->renderMode == RenderMode::ScreenSpaceCamera && !root->worldCamera;
}

Camera* Canvas::EventCamera() const {
    const Canvas* root = rootCanvas();
    switch (root->renderMode) {
        case RenderMode::ScreenSpaceOverlay:
            return nullptr;
        case RenderMode::ScreenSpaceCamera:
            return root->worldCamera.Get();
        case RenderMode::WorldSpace:
            return root->worldCamera ? root->worldCamera.Get() : Camera::main();
    }
    return nullptr;
}

void Canvas::Place() {
    if (!gameObject() || !isRootCanvas() || renderMode == RenderMode::WorldSpace) return;
    Transform* t = transform();
    RectData& r = t->EnsureRect();
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    float sf = scaleFactor_;
    r.anchorMin = r.anchorMax = {0, 0};
    r.pivot = {0.5f, 0.5f};
    // At 1920x1080 with factor 2 the rect is 960x540 units, and an overlay's world scale of 2
    // brings it back to the full screen.
    r.sizeDelta = {w / sf, h / sf};
    Camera* cam = renderMode == RenderMode::ScreenSpaceCamera ? worldCamera.Get() : nullptr;
    if (!cam) {
        t->SetPosition({w / 2, h / 2, 0});
        t->SetRotation(Quaternion::Identity());
        SetWorldScale(t, sf);
    } else {
        const Transform* ct = cam->transform();
        // Height of the view at planeDistance. An orthographic size of 5 gives 10, so with 1080
        // pixels and factor 1 a canvas unit is about 0.0093 world units.
        float viewHeight = cam->orthographic
                               ? 2 * cam->orthographicSize
                               : 2 * planeDistance * std::tan(cam->fieldOfView * 0.5f * kDeg2Rad);
        t->SetPosition(ct->position() + ct->forward() * planeDistance);
        t->SetRotation(ct->rotation());
        SetWorldScale(t, viewHeight / h * sf);
    }
    Vector3 lp = t->localPosition();
    // Taken after the move, so the rect data agrees with the position just set.
    r.anchoredPosition = {lp.x, lp.y};
}

void Canvas::ForceUpdateCanvases() {
    if (!Engine::HasCurrent()) return;
    UiSystem& ui = UiSystem::Get();
    ui.UpdateCanvases();
    ui.RebuildGraphics();
}

void Canvas::Awake() { transform()->EnsureRect(); }

void Canvas::OnEnable() {
    UiSystem::Get().RegisterCanvas(this);
    Place();
}

void Canvas::OnDisable() {
    if (auto* ui = UiSystem::Find()) ui->UnregisterCanvas(this);
}

}  // namespace engine
