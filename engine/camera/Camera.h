// Cameras and the screen. Orthographic cameras look along +z; conversions
// use the viewport rect cut at the screen edge.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/math/Ray.h"

namespace engine {

// Screen size, safe area and orientation (0 unknown, 1 portrait,
// 2 upside-down, 3 landscape-left, 4 landscape-right), as the platform reports.
struct Screen {
    static int width();
    static int height();
    static Rect safeArea();
    static int orientation();
    static void Set(int width, int height);
    static void SetSafeArea(Rect r);
    static void SetOrientation(int o);
};

class RenderTexture;

class Camera : public Component {
public:
    bool orthographic = true;
    float orthographicSize = 5;
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0;
    Rect rect{0, 0, 1, 1};  // viewport, normalised
    int cullingMask = -1;
    int eventMask = -1;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 0};
    // Rendered into in the render phase of every frame while set.
    std::shared_ptr<RenderTexture> targetTexture;

    Camera();
    ~Camera() override;

    // The first enabled camera on an active object tagged "MainCamera", in
    // hierarchy order (scene load order, the persistent scene last, pre-order).
    static Camera* main();
    // Enabled cameras on active objects, lowest depth first, then hierarchy order.
    static std::vector<Camera*> allCameras();

    // Joins the engine's camera list (kept in hierarchy order) if it is not in it.
    void Awake() override;
    void OnEnable() override;

    // The viewport rect cut at the screen edge.
    Rect EffectiveRect() const;
    Rect pixelRect() const;
    float aspect() const;

    Vector3 ViewportToWorldPoint(Vector3 v) const;
    Vector3 WorldToViewportPoint(Vector3 w) const;
    Vector3 ScreenToViewportPoint(Vector3 s) const;
    Vector3 ViewportToScreenPoint(Vector3 v) const;
    // z of the screen point is the depth in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 s) const;
    Vector3 WorldToScreenPoint(Vector3 w) const;
    Ray ScreenPointToRay(Vector3 s) const;
    Ray ViewportPointToRay(Vector3 v) const;
    // Half the view's size in world units at the camera's plane.
    Vector2 HalfExtents() const;
};

}  // namespace engine
