// Finds the graphics of its canvas under a screen point: active, enabled
// graphics with raycastTarget set whose rect contains the point seen through
// the canvas's event camera. Graphics under a nested canvas belong to that
// canvas (and its own ray caster). A canvas without a ray caster takes no
// pointer events.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Camera;
class Canvas;

class GraphicRaycaster : public Component {
public:
    GraphicRaycaster();
    ~GraphicRaycaster() override;

    // Skips graphics that face away from the camera.
    bool ignoreReversedGraphics = true;

    // The canvas on this object (none logs once per ray cast and hits nothing).
    Canvas* canvas() const;
    Camera* eventCamera() const;

    // Hits of this canvas at the point, front to back.
    std::vector<RaycastResult> Raycast(Vector2 screenPoint) const;
    // Appends the hits unsorted (used to merge the canvases).
    void RaycastInto(Vector2 screenPoint, std::vector<RaycastResult>& out) const;

    // The nearest enabled ray caster at or above an element.
    static GraphicRaycaster* FindInParents(const GameObject* element);

    void OnEnable() override;
    void OnDisable() override;

private:
    // The canvas's graphics with their world frames, walked once and kept
    // while the frame, the transforms, the hierarchy and the UI lists are as
    // they were (several fingers cast in one frame).
    struct Walk;
    mutable std::unique_ptr<Walk> walk_;
};

}  // namespace engine
