/*
 * Keeps the isEmpty flag and the visible drink child in step as the cup is filled, drunk and
 * respawned. Each drag step first tries to drink at a mouth and then runs the hand and trash
 * hover, whether or not something was drunk. Drinks are told apart from other children by their
 * name prefix alone.
 */
#include "play/Cup.h"

#include "play/CharaVessel.h"
#include "play/FoodTitle.h"
#include "play/HitSth.h"

namespace {

bool IsDrink(const engine::Transform* child) { return child->gameObject()->name().starts_with(Cup::kWaterPrefix); }

}  // namespace

void Cup::ChangeCupState(bool empty) {
    isEmpty = empty;
    if (empty) SetEmpty();
}

void Cup::ChangeCupState(const std::string& waterName) {
    isEmpty = false;
    SetFull(waterName);
}

bool Cup::CanAddWater(const std::string& waterName) {
    // Both "milk" and "water_milk" look for the child "water_milk".
    const std::string name = waterName.starts_with(kWaterPrefix) ? waterName : kWaterPrefix + waterName;
    return transform()->Find(name) != nullptr;
}

void Cup::SetFull(const std::string& waterName) {
    if (engine::Transform* drink = transform()->Find(kWaterPrefix + waterName)) drink->gameObject()->SetActive(true);
    else engine::LogWarning("Cup " + gameObject()->name() + ": no drink " + kWaterPrefix + waterName);
}

void Cup::SetEmpty() {
    engine::Transform* tf = transform();
    for (int i = 0; i < tf->childCount(); ++i)
        if (IsDrink(tf->GetChild(i))) tf->GetChild(i)->gameObject()->SetActive(false);
}

void Cup::Start() {
    Goods::Start();
    engine::Transform* tf = transform();
    // Recorded after the base start, so these values are the ones that stand.
    startPosL = tf->localPosition();
    startParent = tf->parent() ? tf->parent()->gameObject() : nullptr;
    startScale = tf->localScale();
    startSortingOrder = ThisSortingOrder();
    // A cup not marked empty keeps whichever drink its object already shows.
    if (isEmpty) SetEmpty();
}

CharaVessel* Cup::DrinkOnDrag() {
    HitSth* hit = This_HitSth();
    if (isEmpty || !hit) return nullptr;
    CharaVessel* mouth = hit->_HitMouth_OnDrag(this);
    if (!mouth) return nullptr;
    // Emptied before the mouth eats, so EatFood sees an empty cup and the next drag step cannot
    // drink again.
    isEmpty = true;
    SetEmpty();
    mouth->EatFood(this);
    return mouth;
}

void Cup::HandOrTrashOnDrag() {
    if (HitSth* hit = This_HitSth()) hand_Tf = hit->HandOrTrashOnDrag(this);
}

void Cup::ToHitVesselOnDrag() {
    DrinkOnDrag();
    HandOrTrashOnDrag();
}

void Cup::RebuildReset() {
    Goods::RebuildReset();
    isEmpty = true;
    SetEmpty();
}

void Cup::Reset() {
    Goods::Reset();
    hitTitles = {_MyTitleEnum::ground, _MyTitleEnum::groundVessel, _MyTitleEnum::rock,
                 _MyTitleEnum::chair,  _MyTitleEnum::shelf,        _MyTitleEnum::cup};
    canRebuild = true;
    canInTrash = true;
    FoodTitle* title = GetComponent<FoodTitle>();
    // An existing FoodTitle is reused, so repeated resets do not stack components.
    if (!title) title = gameObject()->AddComponent<FoodTitle>();
    title->foodType = FoodEnum::water;
    title->canComplate = false;
}
