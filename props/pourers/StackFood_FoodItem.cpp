/*
 * Stacks a released layer onto a partner that carries a StackFood_StackTarget; with no layer,
 * partner kinds or such partner it returns false and changes nothing.
 */
#include "props/pourers/StackFood_FoodItem.h"

#include "engine/log/Log.h"
#include "frame/AudioManager.h"
#include "play/HitSth.h"
#include "play/MyGlobal.h"
#include "props/pourers/StackFood_StackTarget.h"

bool StackFood_FoodItem::ComplateFood() {
    MyGlobal* global = MyGlobal::Instance();
    // Without the global object there is no effect to pass, and the layer still stacks.
    return _StackFood(this, global ? global->Smoke_Food() : nullptr);
}

bool StackFood_FoodItem::_StackFood(StackFood_FoodItem* foodItem, engine::GameObject* foodEffect) {
    if (!foodItem) return false;
    if (foodItem->compoundTarget.empty()) {
        engine::LogInfo(HitSth::kNoCompoundTarget);
        return false;
    }
    HitSth* hit = foodItem->This_HitSth();
    engine::Collider* partner = hit ? hit->_FindPartner(foodItem, foodItem->compoundTarget) : nullptr;
    StackFood_StackTarget* target = partner ? partner->gameObject()->GetComponent<StackFood_StackTarget>() : nullptr;
    if (!target) return false;
    engine::LogInfo(partner->gameObject()->name() + "***" + foodItem->gameObject()->name());
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(SoundType::compoundFood);
    // Dragging goes off before the hand-over, because ToStack ends by calling this item's
    // RebuildAndInVessel.
    foodItem->SetCanDrag(false);
    target->ToStack(foodItem, foodEffect);
    return true;
}
