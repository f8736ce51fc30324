/*
 * Decides whether a dropped item is food this mouth takes, and eats it. CanInVessel tests the
 * mouth's state, then the item's position, then its kind through CanEatFood. PutInVessel swallows
 * the food toward the effect point, plays the sound and smoke, and last notifies the food. It does
 * not check refusals again, so CanInVessel has to be asked first.
 */
#include "characters/mini/CharaMiniMouthVessel.h"

#include <algorithm>

#include "characters/BodyPart.h"
#include "characters/CantEatTitle.h"
#include "characters/CharaMouthVessel.h"
#include "play/Food.h"
#include "play/FoodTitle.h"

void CharaMiniMouthVessel::Start() {
    CharaVessel::Start();
    if (!cantEatTitle) cantEatTitle = GetComponent<CantEatTitle>();
    if (!cantEatTitle) engine::LogWarning("Mouth " + gameObject()->name() + ": no CantEatTitle; refuses nothing");
}

bool CharaMiniMouthVessel::CanInVessel(Goods* inGoods) {
    if (!inGoods || !gameObject()->activeInHierarchy() || !canHitVessel) return false;
    if (!BodyPart::BoxCovers(inGoods, transform()->position())) return false;
    Food* food = inGoods->GetComponent<Food>();
    return food && CanEatFood(food);
}

engine::Transform* CharaMiniMouthVessel::HitPointTf() { return transform(); }

bool CharaMiniMouthVessel::CanEatFood(Food* food) {
    if (!food) return false;
    FoodTitle* title = food->GetComponent<FoodTitle>();
    if (!title) {
        engine::LogWarning("Food " + food->gameObject()->name() + ": no FoodTitle; a mouth refuses it");
        return false;
    }
    // Without a refusal list every food that has a title is accepted; food without one was turned
    // away above.
    if (!cantEatTitle) return true;
    const auto& no = cantEatTitle->CantEat;
    return std::find(no.begin(), no.end(), title->foodType) == no.end();
}

void CharaMiniMouthVessel::PutInVessel(Goods* inGoods) {
    Food* food = inGoods ? inGoods->GetComponent<Food>() : nullptr;
    // An item without a Food component is left untouched: no swallow, sound or smoke.
    if (!food) return;
    CharaMouthVessel::Swallow(food, EffectPoint());
    EatFood(food);
    food->EatFoodCall(this);
}

void CharaMiniMouthVessel::EatFood(Goods* eatFood) {
    CharaMouthVessel::EatSound(eatFood);
    CharaMouthVessel::Smoke(EffectPoint());
}

void CharaMiniMouthVessel::Reset() {
    Mytitle = _MyTitleEnum::character_Mouth;
    onlyInclude = true;
}
