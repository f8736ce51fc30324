// A cup whose drink shows an effect on the drinker's head half a second later.
#pragma once

#include "play/Cup.h"

class Character;

class Cup_HeadEffect : public Cup {
public:
    static constexpr float kEffectDelay = 0.5f;
    static constexpr float kBelowHead = 0.1f;

    // The template shown on the head.
    engine::Ref<engine::GameObject> effect;

    void ToHitVesselOnDrag() override;

    // After kEffectDelay on the persistent host: a pooled copy of the template at
    // the character's "Head", if the character still exists then. The food
    // twin shares it.
    static void ShowOnHeadLater(Character* chara, const engine::Ref<engine::GameObject>& effectTmpl);
};
