// Base of everything drawn: sprite, mesh, line, skeleton and armature
// renderers. Colliders size themselves to a renderer's local bounds.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class Renderer : public Component {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    // Bounds in the object's local space (no renderer content: empty at the origin).
    virtual Bounds localBounds() const { return {}; }
    // World axis-aligned bounds of the local bounds under the full transform.
    Bounds bounds() const;
};

}  // namespace engine
