// Drives the collider pointer events (PointerHandler) from the mouse, which
// follows the primary touch. Runs as the input system's collider dispatcher.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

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

    // One frame of events; the input system calls it after its snapshot.
    void Dispatch();

    // The collider pressed and not yet released, and the one hovered.
    const PointerTarget& pressed() const { return pressed_; }
    const PointerTarget& hovered() const { return hovered_; }

private:
    PointerTarget pressed_;
    PointerTarget hovered_;
};

}  // namespace engine
