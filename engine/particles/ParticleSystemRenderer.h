// Draws a particle system on its object: in the debug picture each live
// particle is a dot of its colour. A system adds one when its object has none.
#pragma once

#include "engine/render/Renderer.h"

namespace engine {

class ParticleSystemRenderer : public Renderer {
public:
    // The live particles' extent in the object's local space; empty without particles.
    Bounds localBounds() const override;
    void DrawDebug(DebugCanvas& canvas) const override;
};

}  // namespace engine
