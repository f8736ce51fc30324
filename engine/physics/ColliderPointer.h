// Drives the collider pointer events (PointerHandler) from the mouse, which
// follows the primary touch. Runs as the input system's collider dispatcher.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/math/Ray.h"

namespace engine {

class Camera;

// What the pointer is on: the collider (3D or 2D) and its object.
struct PointerTarget {
    Ref<Component> collider;
    Ref<GameObject> object;
    float distance = 0;  // along the deciding camera's ray
    explicit operator bool() const { return collider.Get() != nullptr; }
};

class ColliderPointer : public Service {
public:
    explicit ColliderPointer(Engine& engine);
    // The current engine's dispatcher; colliders create it when they wake.
    static ColliderPointer& Get();

    // The collider under a screen point: enabled cameras from the highest
    // depth down whose viewport holds the point; the first whose ray (culling
    // and event masks, never layer 2) meets a 3D or 2D collider decides, and
    // the nearest hit on that ray wins.
    static PointerTarget Pick(Vector2 screenPoint);

    // One frame of events; the input system calls it after its snapshot. The
    // hover pick runs again only when the pointer moved, a button changed,
    // a camera changed, a collider joined, left or was switched, or a
    // collider that moved (or the one last hit) may now be under the pointer;
    // otherwise the last hit stands.
    void Dispatch();

    // The collider pressed and not yet released, and the one hovered.
    const PointerTarget& pressed() const { return pressed_; }
    const PointerTarget& hovered() const { return hovered_; }

private:
    // What the last pick saw, to tell whether it could come out differently.
    struct CameraState {
        Ref<Camera> camera;
        std::uint64_t stamp;
        float depth, orthographicSize, fieldOfView, nearClipPlane, farClipPlane;
        bool orthographic;
        Rect rect;
        int cullingMask, eventMask;
        bool operator==(const CameraState&) const = default;
    };
    struct PickRay {
        Ray ray;
        float reach;
    };
    static PointerTarget Pick(Vector2 screenPoint, std::vector<PickRay>* rays);
    static std::vector<CameraState> Cameras();
    bool PickMayDiffer(Vector2 point) const;

    PointerTarget pressed_;
    PointerTarget hovered_;
    bool picked_ = false;
    Vector2 pickPoint_;
    PointerTarget pickHit_;
    std::vector<PickRay> pickRays_;
    std::vector<CameraState> pickCameras_;
    int screenW_ = 0, screenH_ = 0;
    std::uint64_t pickStamp_ = 0, pickMembership_ = 0, pickShapeEdits_ = 0, pickLayers_ = 0;
};

}  // namespace engine
