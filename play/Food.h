// A food: eaten when dropped on a mouth, combined with a touching partner of
// a recipe into a new food, and back at its start place after it was eaten
// or thrown away.
#pragma once

#include <map>
#include <vector>

#include "play/FoodEnum.h"
#include "play/Goods.h"

class Food;

using OnFoodRebuild = engine::SceneEvent<Food*>;

class Food : public Goods {
public:
    // The arm the hand hover found in the latest drag frame.
    engine::Ref<engine::GameObject> hand_Tf;
    // The first sprite's colour at start, given back on every respawn.
    engine::Color startColor = engine::Color::White();
    // Comes back after a mouth has eaten it.
    bool canRebuild_Trash_Eat = true;
    // Partner kind to result kind, from the recipe table at start.
    std::map<FoodEnum, FoodEnum> compoundTarget;
    // Raised by the respawn reset, which then drops every listener.
    OnFoodRebuild onFoodRebuild;

    void Start() override;
    void OnTouchDrag() override { ToHitVesselOnDrag(); }
    virtual void ToHitVesselOnDrag();
    // A mouth, else a partner to combine with, else the drop test.
    void ToHitAllVessel() override;
    // True when the food started to combine.
    virtual bool ComplateFood();
    // Called by a mouth right after it took the food.
    virtual void EatFoodCall(Vessel* target) { (void)target; }
    void RebuildReset() override;
    void Reset() override;

    // Partner kind to result kind for a food of kind k in `recipes`
    // (ingredient lists to result kinds); a kind listed twice is its own partner.
    static std::map<FoodEnum, FoodEnum> PartnersOf(FoodEnum k, const std::map<std::vector<FoodEnum>, FoodEnum>& recipes);

private:
    engine::SpriteRenderer* FirstSprite();
};
