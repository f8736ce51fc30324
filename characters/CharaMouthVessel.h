// A mouth: takes food dropped on it unless the kind is refused or the
// character sleeps or is made up, shrinks it into the mouth, plays the eating
// sound, shows chi, kaixin, then moren, and puffs smoke. It never holds the food.
#pragma once

#include "characters/ICharaMouseVessel.h"
#include "play/CharaVessel.h"

class CantEatTitle;
class Food;

class CharaMouthVessel : public CharaVessel, public ICharaMouseVessel {
public:
    engine::Ref<CantEatTitle> cantEatTitle;
    // Where eaten food goes and the smoke shows; the mouth when unset.
    engine::Ref<engine::GameObject> _effectPoint;

    void Start() override;
    bool CanInVessel(Goods* inGoods) override;
    bool CanEatFood(Food* food);
    void PutInVessel(Goods* inGoods) override;
    void EatFood(Goods* eatFood) override;
    engine::Transform* EffectPoint() { return _effectPoint ? _effectPoint->transform() : transform(); }

    // Shared with the tiny mouth: the food goes untouchable into `into` and
    // shrinks away, then respawns if it may.
    static void Swallow(Food* food, engine::Transform* into);
    // drink for a cup, else one of the two eating sounds.
    static void EatSound(Goods* eatFood);
    // The pooled smoke puff at the point, under the current location.
    static void Smoke(engine::Transform* at);
};
