// The base of layered food: layers let go on it stack up as sprites under
// its layer holder, its top piece rising and its collider growing with them;
// a respawn takes every layer off again.
#pragma once

#include "engine/math/Math.h"
#include "play/Food.h"

class StackFood_FoodItem;

class StackFood_StackTarget : public Food {
public:
    static constexpr const char* kHolderName = "StackedFoodPar";
    static constexpr int kHolderOrder = 5;

    // The local y of the next layer.
    float nextFoodY = 0;
    // The holder of the layers; made at start when not set.
    engine::Ref<engine::GameObject> stackedFoodPar;

    // Drops the partners that would stack with it by combining, records the start values.
    void Start() override;
    // One more layer, shown as "Food" plus the count; the layer item respawns.
    virtual void ToStack(StackFood_FoodItem* foodItem, engine::GameObject* foodEffect);
    // The respawn, then back to no layers.
    void RebuildAndInVessel() override;

    int StackCount() const { return nowStackCount; }

private:
    int nowStackCount = 0;
    engine::Ref<engine::GameObject> FoodUpItem;
    float foodUpStartLocalY = 0;
    float startNextFoodY = 0;
    engine::Vector3 thisCollStartCenter;
    engine::Vector3 thisCollStartSize;
};
