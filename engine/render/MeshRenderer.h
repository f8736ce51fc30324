// Draws a mesh made elsewhere (a skeleton or armature figure). Headless it
// holds only the materials, property block, sorting and the local bounds its
// owner gives it; the debug picture paints nothing for it, the window's
// detail a named stand-in of its bounds.
#pragma once

#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
public:
    Bounds localBounds() const override { return localBounds_; }
    void SetLocalBounds(const Bounds& b) { localBounds_ = b; }
    void DrawDebug(DebugCanvas& canvas) const override;

private:
    Bounds localBounds_;
};

}  // namespace engine
