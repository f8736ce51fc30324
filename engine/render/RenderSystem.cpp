/*
 * Runs the visibility test and the render-to-texture pass of each frame. Renderers join a shared
 * list through Track, and the list holds Refs, so an entry whose object has died reads as null and
 * is dropped at the next test. RunRenderPhase updates each renderer's visible_ flag, tells the
 * affected objects, then asks for the cameras again before drawing into their target textures.
 */
#include "engine/render/RenderSystem.h"

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/render/DebugPicture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {

// The callback captures this, so the service must stay alive for as long as the engine can run the
// render phase.
RenderSystem::RenderSystem(Engine& engine) {
    engine.AddSystem(Phase::Render, [this] { RunRenderPhase(); });
}

RenderSystem& RenderSystem::Get() { return Engine::Current().GetService<RenderSystem>(); }

void RenderSystem::Track(Renderer* r) {
    // The flag stops a second entry when a renderer is disabled and enabled again before a test
    // has dropped it.
    if (!r || r->tracked_) return;
    r->tracked_ = true;
    renderers_.emplace_back(r);
}

bool RenderSystem::Sees(const Camera& camera, const Renderer& r) {
    // A layer is a bit number: layer 3 passes a mask of 8, since 8 >> 3 is 1. The cast keeps the
    // shift unsigned for a mask of -1; the layer must lie in 0 to 31.
    if (((static_cast<unsigned>(camera.cullingMask) >> r.gameObject()->layer()) & 1u) == 0) return false;
    Vector3 eye = camera.transform()->position();
    Bounds b = r.bounds();
    Vector3 lo = b.min(), hi = b.max();
    // Depth is plain world z ahead of the camera's position; its rotation takes no part. With the
    // eye at z -10, near 0.3 and far 1000, bounds must reach into -9.7 to 990.
    if (hi.z < eye.z + camera.nearClipPlane || lo.z > eye.z + camera.farClipPlane) return false;
    Vector2 half = camera.HalfExtents();
    if (!camera.orthographic) {
        // The frustum's cut at the nearest depth the bounds reach.
        float depth = std::max(lo.z - eye.z, camera.nearClipPlane);
        // Half the view height at that depth: a field of view of 60 degrees at depth 10 gives
        // tan(30) * 10, about 5.77.
        float halfH = std::tan(camera.fieldOfView * 0.5f * 3.14159265f / 180.0f) * depth;
        half = {halfH * camera.aspect(), halfH};
    }
    return lo.x <= eye.x + half.x && hi.x >= eye.x - half.x && lo.y <= eye.y + half.y && hi.y >= eye.y - half.y;
}

void RenderSystem::RunRenderPhase() {
    std::vector<Camera*> cameras = Camera::allCameras();
    UpdateVisibility(cameras);
    // A visibility hook may have switched cameras off or destroyed them.
    RenderTargets(Camera::allCameras());
}

void RenderSystem::UpdateVisibility(const std::vector<Camera*>& cameras) {
    struct Change {
        Ref<GameObject> object;
        bool visible;
    };
    std::vector<Change> changes;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < renderers_.size(); ++i) {
        Renderer* r = renderers_[i].Get();
        if (!r) continue;
        bool live = r->isActiveAndEnabled();
        bool seen = false;
        if (live)
            for (Camera* c : cameras)
                if (Sees(*c, *r)) {
                    seen = true;
                    break;
                }
        // Only a change of state is recorded, so an object is not told again each frame.
        if (seen != r->visible_) {
            r->visible_ = seen;
            changes.push_back({Ref<GameObject>(r->gameObject()), seen});
        }
        // A renderer that was visible when disabled has its change recorded above before it leaves
        // the list. Clearing tracked_ lets a later Track add it again.
        if (!live && !seen) {
            r->tracked_ = false;
            continue;
        }
        // Compacts in place and keeps the order; kept never passes i, so no unread entry is
        // overwritten.
        renderers_[kept++] = renderers_[i];
    }
    renderers_.resize(kept);

    // Hooks run after the whole test, so one that moves or destroys objects
    // does not change what the others were told this frame.
    for (const Change& ch : changes) {
        GameObject* o = ch.object.Get();
        if (!o) continue;
        // Hooks may add or remove components, so the loop walks a copy of the list and checks each
        // Ref again before its call.
        std::vector<Ref<Component>> targets;
        for (const auto& c : o->components()) targets.emplace_back(c.get());
        for (const auto& ref : targets) {
            Component* c = ref.Get();
            if (!c) continue;
            if (ch.visible) c->OnBecameVisible();
            else c->OnBecameInvisible();
        }
    }
}

void RenderSystem::RenderTargets(const std::vector<Camera*>& cameras) {
    for (Camera* c : cameras)
        if (c->targetTexture) {
            // Held for the call: a painter may drop the camera's reference.
            std::shared_ptr<RenderTexture> target = c->targetTexture;
            RenderCameraToTexture(*c, *target);
        }
}

}  // namespace engine
