// A tiny figure's mouth: eats tiny food dropped onto it unless its kind is
// refused, with a sound and a smoke puff; tiny figures show no faces.
#pragma once

#include "play/CharaVessel.h"

class CantEatTitle;
class Food;

class CharaMiniMouthVessel : public CharaVessel {
public:
    engine::Ref<CantEatTitle> cantEatTitle;
    engine::Ref<engine::GameObject> _hitMouseTf;
    // Where eaten food goes and the smoke shows; the mouth when unset.
    engine::Ref<engine::GameObject> _effectPoint;

    // Base start-up, then the refusal list on the same object.
    void Start() override;
    // Only while on, with the item's box over the mouth, and food it can eat.
    bool CanInVessel(Goods* inGoods) override;
    // The mouth itself, whatever was set.
    engine::Transform* HitPointTf() override;
    void PutInVessel(Goods* inGoods) override;
    bool CanEatFood(Food* food);
    void EatFood(Goods* eatFood) override;
    engine::Transform* EffectPoint() { return _effectPoint ? _effectPoint->transform() : transform(); }
    // The authoring preset.
    void Reset();
};
