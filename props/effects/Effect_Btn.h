// A floating bubble showing one picture drawn at random: it rises 10 units
// over 5 s and is gone; a tap pops it (its "effect" child bursts with the
// same picture) and it is gone 1.5 s later.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"

class Effect_Btn : public engine::Component {
public:
    static constexpr float kRise = 10;
    static constexpr float kRiseSeconds = 5;
    static constexpr float kPopSeconds = 1.5f;

    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    engine::Ref<engine::SpriteRenderer> Itemrenderer;
    int EffectId = 0;
    engine::Tween MoveT;
    engine::Ref<engine::GameObject> effect;

    void Start() override;

protected:
    virtual void OnClick();
};
