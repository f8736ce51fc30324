/*
 * Builds the stack out of new sprite objects, while the dropped layer item itself is sent back by
 * its own RebuildAndInVessel. Start records the unstacked height, top piece and collider; ToStack
 * moves them up layer by layer, and this class's RebuildAndInVessel puts the recorded values back.
 * The count, the next height and the collider must change together, or later layers land in the
 * wrong place.
 */
#include "props/pourers/StackFood_StackTarget.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "frame/FindHelper.h"
#include "frame/GameObjectPool.h"
#include "props/pourers/StackFood_FoodItem.h"

void StackFood_StackTarget::Start() {
    Food::Start();
    // Layers look for this base through their own partner list, so erasing entries here does not
    // stop them from stacking.
    std::erase_if(compoundTarget, [](const auto& entry) { return entry.second == FoodEnum::stackFood; });
    if (engine::Transform* up = FindHelper::FindChild(transform(), "UpFood")) {
        FoodUpItem = up->gameObject();
        foodUpStartLocalY = up->localPosition().y;
    }
    startNextFoodY = nextFoodY;
    if (auto* box = GetComponent<engine::BoxCollider>()) {
        thisCollStartCenter = box->center();
        thisCollStartSize = box->size();
    }
    if (!stackedFoodPar) {
        engine::GameObject* holder = engine::Engine::Current().CreateObject(kHolderName, transform());
        holder->transform()->SetLocalPosition({0, 0, 0});
        holder->AddComponent<engine::SortingGroup>()->sortingOrder = kHolderOrder;
        stackedFoodPar = holder;
    }
}

void StackFood_StackTarget::ToStack(StackFood_FoodItem* foodItem, engine::GameObject* foodEffect) {
    if (!foodItem || !stackedFoodPar) return;
    ++nowStackCount;
    engine::GameObject* layer = engine::Engine::Current().CreateObject("Food" + std::to_string(nowStackCount), stackedFoodPar->transform());
    layer->transform()->SetLocalPosition({0, nextFoodY, 0});
    auto* sr = layer->AddComponent<engine::SpriteRenderer>();
    sr->SetSprite(foodItem->stackedFoodSpr);
    // The count rises with each layer, so a later one draws over those below it.
    sr->sortingOrder = nowStackCount;
    if (FoodUpItem) {
        engine::Transform* up = FoodUpItem->transform();
        engine::Vector3 p = up->localPosition();
        // This uses nextFoodY before it grows, so the top piece keeps its start offset above the
        // layer just placed: with nextFoodY 0.5 and an offset of 0.1 it moves to 0.6.
        up->SetLocalPosition({p.x, nextFoodY + foodUpStartLocalY, p.z});
    }
    nextFoodY += foodItem->stackedMoveY;
    if (auto* box = GetComponent<engine::BoxCollider>()) {
        engine::Vector3 c = box->center(), s = box->size();
        // Moving the centre by half the growth keeps the lower edge still: centre 0 and height 1
        // with a layer of 0.4 become 0.2 and 1.4, and the bottom stays at -0.5.
        box->SetCenter({c.x, c.y + foodItem->stackedMoveY / 2, c.z});
        box->SetSize({s.x, s.y + foodItem->stackedMoveY, s.z});
    }
    if (foodEffect)
        if (GameObjectPool* pool = GameObjectPool::Instance()) pool->CreateObject(foodEffect, layer->transform()->position());
    foodItem->RebuildAndInVessel();
}

void StackFood_StackTarget::RebuildAndInVessel() {
    Food::RebuildAndInVessel();
    if (stackedFoodPar) {
        engine::Transform* holder = stackedFoodPar->transform();
        // Counting down keeps the remaining indices valid even if a destroyed child leaves the
        // list at once.
        for (int i = holder->childCount() - 1; i >= 0; --i) engine::object::Destroy(holder->GetChild(i)->gameObject());
    }
    nextFoodY = startNextFoodY;
    nowStackCount = 0;
    if (FoodUpItem) {
        engine::Transform* up = FoodUpItem->transform();
        engine::Vector3 p = up->localPosition();
        up->SetLocalPosition({p.x, foodUpStartLocalY, p.z});
    }
    if (auto* box = GetComponent<engine::BoxCollider>()) {
        box->SetCenter(thisCollStartCenter);
        box->SetSize(thisCollStartSize);
    }
}
