// The render phase (phase 13): first the visibility test of every enabled
// renderer against the enabled cameras, then each camera with a target
// texture renders into it, before any screen capture of the frame.
#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace engine {

class Camera;
class Renderer;

class RenderSystem : public Service {
public:
    explicit RenderSystem(Engine& engine);
    static RenderSystem& Get();

    // Called by a renderer when it becomes enabled; it stays in the list until
    // a test finds it disabled and invisible.
    void Track(Renderer* r);

    // True when the renderer's world bounds overlap the camera's view and the
    // camera's culling mask holds the renderer's layer.
    static bool Sees(const Camera& camera, const Renderer& r);

    void RunRenderPhase();

private:
    void UpdateVisibility(const std::vector<Camera*>& cameras);
    static void RenderTargets(const std::vector<Camera*>& cameras);

    std::vector<Ref<Renderer>> renderers_;
};

}  // namespace engine
