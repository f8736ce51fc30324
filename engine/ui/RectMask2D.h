// UI masks. A graphic under an enabled mask on an active object (the
// mask's own object included) is hit by UI ray casts only inside the
// mask's rect, and the debug picture draws it only inside that rect. Both
// kinds clip to their rect here; Mask can also hide its own graphic.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/math/Math.h"

namespace engine {

class Camera;
class Graphic;

class MaskBase : public Component {
public:
    // Joins the set the ray cast filter looks at.
    void OnEnable() override;
    void OnDisable() override;
    // Gives the object rect data.
    void Awake() override;
};

class RectMask2D : public MaskBase {};

class Mask : public MaskBase {
public:
    // Whether the mask's own graphic is drawn (it takes ray casts either way).
    bool showMaskGraphic = true;
};

struct UiMasks {
    // False when some enabled mask above `g` (or on its object) leaves the
    // screen point outside its rect.
    static bool Allows(const Graphic* g, Vector2 screenPoint, const Camera* eventCamera);
    // Enabled masks of the current engine; none means nothing clips.
    static int ActiveCount();
};

}  // namespace engine
