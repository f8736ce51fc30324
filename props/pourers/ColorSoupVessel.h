// A tinting soup pot: each ingredient put in is swallowed and respawns, and
// the soup (and its steam, a second later) takes the ingredient's colour
// unless that is left at opaque black.
#pragma once

#include "engine/math/Math.h"
#include "engine/particles/Particles.h"
#include "engine/render/SpriteRenderer.h"
#include "play/Vessel.h"

class ColorSoupVessel : public Vessel {
public:
    static constexpr float kDelay = 0.3f;
    static constexpr float kTintTime = 1.0f;
    static constexpr float kSwallowTime = 1.0f;
    static constexpr float kSteamDelay = 1.0f;

    // Optional.
    engine::Ref<engine::ParticleSystem> hotSmokePart;
    engine::Ref<engine::SpriteRenderer> soup_SR;
    engine::Color soupColor = engine::Color::White();

    // Shows soupColor and listens to its own put-ins.
    void Start() override;
    // The authoring preset.
    void Reset();

protected:
    // An ingredient was put in.
    virtual void OnIngredient(Goods* item);

private:
    engine::Tween colorTween;
};
