// Draws a mesh made elsewhere (a skeleton or armature figure). Headless it
// holds only the materials, property block, sorting and the local bounds its
// owner gives it; the debug picture paints nothing for it.
#pragma once

#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
public:
    Bounds localBounds() const override { return localBounds_; }
    void SetLocalBounds(const Bounds& b) { localBounds_ = b; }

private:
    Bounds localBounds_;
};

}  // namespace engine
