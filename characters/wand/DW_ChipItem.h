// A chip object: its catalogue record, its drawing order and the motions that
// run on it. A chip runs one motion at a time: every new move, flight or fall
// kills the ones before it, and a chip going back to the pool stops them all,
// so a reused copy is never pushed by a tween of its earlier life.
#pragma once

#include <functional>

#include "characters/wand/WandChipDetails.h"
#include "engine/core/Core.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "frame/CallBack.h"

class DW_ChipItem : public engine::Component {
public:
    WandChipDetails chipDetails;

    // The sorting group's order when there is one, else the sprite's.
    int ThisSortingOrder();
    void SetThisSortingOrder(int order);
    engine::SpriteRenderer* SpriteRenderer();

    // Falls to local y -10 under the workshop, goes back to the pool and then
    // calls onDropFin.
    void DropDown(CallBack<> onDropFin = {});

    // The move onto the wand (or any place), replacing the chip's earlier motions.
    engine::Tween& StartMove(engine::Tween move);
    // The flight off the wand: the drift in x and the arc in y.
    void StartFlight(engine::Tween x, engine::Tween y);
    void KillMotion();
    bool Moving() const { return moveTween.IsActive(); }

    engine::Tween moveTween;
    engine::Tween flyXTween;
    engine::Tween flyYTween;
    engine::Tween colorTween;
    // The chip this one replaces on the wand, sent off when this one arrives.
    engine::Ref<DW_ChipItem> pendingOld;
    engine::Vector3 pendingOldTarget;

    // Runs when the object is switched off, i.e. handed back to the pool.
    void OnDisable() override;

private:
    void FindRenderers();
    bool renderersFound_ = false;
    engine::Ref<engine::SortingGroup> sortingGroup_;
    engine::Ref<engine::SpriteRenderer> spriteRenderer_;
};
