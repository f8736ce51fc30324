/*
 * Finds the body's hit point and passes the container's on-off switch to the character's clothes.
 */
#include "characters/CharaBodyVessel.h"

#include "characters/Character.h"
#include "frame/FindHelper.h"

engine::Transform* CharaBodyVessel::HitPointTf() {
    if (!_hitBodyPoint)
        if (engine::Transform* t = FindHelper::FindChild(transform(), "HitBodyPoint")) _hitBodyPoint = t->gameObject();
    // Without that child the body's own transform serves.
    return _hitBodyPoint ? _hitBodyPoint->transform() : transform();
}

void CharaBodyVessel::SetVesselCanUse(bool canUse) {
    canHitVessel = canUse;
    if (Character* c = Chara()) c->SetClothesCanUse(canUse);
}
