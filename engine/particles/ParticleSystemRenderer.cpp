/*
 * Turns the live particles of the ParticleSystem on the same object into a local bounding box and
 * into debug dots. Both methods walk the particles through one helper, which hands the callback a
 * world position and does nothing when the object or the system is missing.
 */
#include "engine/particles/ParticleSystemRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/DebugPicture.h"

namespace engine {

namespace {

constexpr float kDotPixels = 3;

template <class F>
void ForEachWorldParticle(const ParticleSystemRenderer& r, F&& f) {
    const ParticleSystem* s = r.gameObject() ? r.gameObject()->GetComponent<ParticleSystem>() : nullptr;
    if (!s) return;
    std::vector<Particle> live;
    s->GetParticles(live);
    for (const auto& p : live) f(s->ToWorld(p.position), p);
}

}  // namespace

Bounds ParticleSystemRenderer::localBounds() const {
    Bounds b;
    bool any = false;
    ForEachWorldParticle(*this, [&](Vector3 world, const Particle&) {
        Vector3 local = transform()->InverseTransformPoint(world);
        // The first particle replaces the default box instead of widening it, so the default box's
        // own position never counts towards the extent.
        if (!any) b = Bounds(local, {});
        else b.Encapsulate(local);
        any = true;
    });
    return b;
}

void ParticleSystemRenderer::DrawDebug(DebugCanvas& canvas) const {
    ForEachWorldParticle(*this, [&](Vector3 world, const Particle& p) {
        Vector3 px = canvas.WorldToPixel(world);
        if (px.z <= 0) return;
        // Shifted by half its width to centre the dot: px.x = 100 covers 98.5 to 101.5.
        canvas.frame().FillRect({px.x - kDotPixels / 2, px.y - kDotPixels / 2, kDotPixels, kDotPixels}, p.startColor);
    });
}

}  // namespace engine
