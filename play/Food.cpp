/*
 * Lets food be eaten, combined with other food or put down. Start narrows the shared recipes to
 * the partners of this food's kind, and a drop tries a character's container first, then
 * combining, then an ordinary container, stopping at the first success.
 */
#include "play/Food.h"

#include "play/FoodTitle.h"
#include "play/HitSth.h"
#include "play/MyGlobal.h"

std::map<FoodEnum, FoodEnum> Food::PartnersOf(FoodEnum k, const std::map<std::vector<FoodEnum>, FoodEnum>& recipes) {
    std::map<FoodEnum, FoodEnum> out;
    for (const auto& [list, result] : recipes) {
        bool selfSkipped = false;
        bool listed = false;
        for (FoodEnum p : list) listed = listed || p == k;
        if (!listed) continue;
        for (FoodEnum p : list) {
            // Only the first entry of its own kind is skipped, so a recipe of two equal foods
            // still lists that kind as a partner.
            if (p == k && !selfSkipped) {
                selfSkipped = true;
                continue;
            }
            // A recipe of A, B and C gives A both B and C; when two recipes share a partner, the
            // later one in map order wins.
            out[p] = result;
        }
    }
    return out;
}

engine::SpriteRenderer* Food::FirstSprite() { return gameObject()->GetComponentInChildren<engine::SpriteRenderer>(true); }

void Food::Start() {
    Goods::Start();
    if (engine::SpriteRenderer* sr = FirstSprite()) startColor = sr->color;
    FoodTitle* title = GetComponent<FoodTitle>();
    MyGlobal* global = MyGlobal::Instance();
    if (title && global) compoundTarget = PartnersOf(title->foodType, global->compoundTarget);
}

void Food::ToHitVesselOnDrag() {
    if (HitSth* hit = This_HitSth()) hand_Tf = hit->HandOrTrashOnDrag(this);
}

void Food::ToHitAllVessel() {
    HitSth* hit = This_HitSth();
    if (hit && hit->HitCharaVessel(this)) return;
    if (ComplateFood()) return;
    HitVessel();
}

bool Food::ComplateFood() {
    HitSth* hit = This_HitSth();
    MyGlobal* global = MyGlobal::Instance();
    return hit && hit->_CompoundFood(this, 1.0f, compoundTarget, global ? global->Smoke_Food() : nullptr);
}

void Food::RebuildReset() {
    // Listeners hear of the respawn before the base reset changes the food, and are then dropped,
    // so each registration serves one respawn.
    onFoodRebuild.Invoke(this);
    onFoodRebuild.RemoveAllListeners();
    Goods::RebuildReset();
    if (engine::SpriteRenderer* sr = FirstSprite()) sr->color = startColor;
}

void Food::Reset() {
    Goods::Reset();
    hitTitles = {_MyTitleEnum::ground, _MyTitleEnum::groundVessel, _MyTitleEnum::rock,
                 _MyTitleEnum::chair,  _MyTitleEnum::shelf,        _MyTitleEnum::food};
    hitCharaTitles.insert(hitCharaTitles.begin(), _MyTitleEnum::character_Mouth);
    canRebuild = true;
    canInTrash = true;
}
