/*
 * Adds the miniature drag rules to ordinary food: each override pairs the Food behaviour with a
 * MiniPlayGoods helper or replaces it with one.
 */
#include "characters/mini/Food_mini.h"

#include "characters/mini/MiniPlayGoods.h"

void Food_mini::SetPosition(engine::Vector3 posW) { MiniPlayGoods::SetPosition(*this, p0Index, posW); }

void Food_mini::InitAll() {
    MiniPlayGoods::RememberContainerOnPress(*this, lastInVessel);
    Food::InitAll();
}

void Food_mini::MouseDown() {
    Food::MouseDown();
    MiniPlayGoods::Lift(*this);
}

void Food_mini::DropInGroundLine(engine::Vector2) { MiniPlayGoods::BackToLastVessel(*this, lastInVessel); }

void Food_mini::Reset() {
    Food::Reset();
    // Besides the containers a tiny figure can land on, food also accepts shelf_mini and
    // food_mini, but not justCharacter_mini.
    hitTitles = {_MyTitleEnum::ground_mini, _MyTitleEnum::groundVessel_mini, _MyTitleEnum::rock_mini,
                 _MyTitleEnum::chair_mini,  _MyTitleEnum::shelf_mini,        _MyTitleEnum::food_mini};
    hitCharaTitles = {_MyTitleEnum::character_Mouth};
    // Tiny food fits tiny containers only: no ordinary trash can either.
    canInTrash = false;
}
