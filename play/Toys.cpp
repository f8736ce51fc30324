/*
 * Asks HitSth during a drag what the toy hovers over, and presets the kinds of container a toy may
 * land in.
 */
#include "play/Toys.h"

#include "play/CharaVessel.h"
#include "play/HitSth.h"
#include "props/pourers/SpoonItem.h"

void Toys::Reset() {
    Goods::Reset();
    hitTitles = {_MyTitleEnum::ground, _MyTitleEnum::groundVessel, _MyTitleEnum::rock, _MyTitleEnum::chair,
                 _MyTitleEnum::shelf};
    canRebuild = true;
    canInTrash = true;
}

void Toys::ToHitVesselOnDrag() {
    HitSth* hit = This_HitSth();
    if (!hit) return;
    // Replaced on each call, so a hand found in an earlier frame is not kept.
    hand_Tf = hit->HandOrTrashOnDrag(this);
    SpoonItem* spoon = GetComponent<SpoonItem>();
    if (spoon && spoon->IsSoup)
        if (CharaVessel* mouth = hit->_HitMouth_OnDrag(spoon)) {
            spoon->EatFood();
            mouth->EatFood(this);
        }
}
