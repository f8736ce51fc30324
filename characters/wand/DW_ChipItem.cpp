/*
 * Sets a chip's drawing order and runs its motions, keeping the tween handles so a new motion can
 * stop the old one. StartMove and StartFlight clear the earlier motions before storing theirs,
 * while DropDown spares the sideways flight. OnDisable stops motions and colour fades alike.
 */
#include "characters/wand/DW_ChipItem.h"

#include <cmath>

#include "characters/wand/DesignWandGlobal.h"
#include "engine/tween/Shortcuts.h"
#include "frame/GameObjectPool.h"

namespace {
constexpr int kFallingSortingOrder = 3;
constexpr float kFallToY = -10.0f;
constexpr float kFallSpeed = 20.0f;
}  // namespace

void DW_ChipItem::FindRenderers() {
    if (renderersFound_) return;
    // Set before the lookup, so a chip with neither component is searched only once.
    renderersFound_ = true;
    sortingGroup_ = gameObject()->GetComponent<engine::SortingGroup>();
    spriteRenderer_ = gameObject()->GetComponent<engine::SpriteRenderer>();
}

engine::SpriteRenderer* DW_ChipItem::SpriteRenderer() {
    FindRenderers();
    return spriteRenderer_.Get();
}

int DW_ChipItem::ThisSortingOrder() {
    FindRenderers();
    if (auto* group = sortingGroup_.Get()) return group->sortingOrder;
    if (auto* sprite = spriteRenderer_.Get()) return sprite->sortingOrder;
    return 0;
}

void DW_ChipItem::SetThisSortingOrder(int order) {
    FindRenderers();
    if (auto* group = sortingGroup_.Get())
        group->sortingOrder = order;
    else if (auto* sprite = spriteRenderer_.Get())
        sprite->sortingOrder = order;
}

engine::Tween& DW_ChipItem::StartMove(engine::Tween move) {
    // Must come before the assignment, or the handle of the running tween would be lost. The
    // stored tween is returned by reference so that callers can chain their ease and completion
    // onto it.
    KillMotion();
    moveTween = move;
    return moveTween;
}

void DW_ChipItem::StartFlight(engine::Tween x, engine::Tween y) {
    KillMotion();
    flyXTween = x;
    flyYTween = y;
}

void DW_ChipItem::KillMotion() {
    moveTween.Kill();
    flyXTween.Kill();
    flyYTween.Kill();
}

void DW_ChipItem::OnDisable() {
    KillMotion();
    colorTween.Kill();
}

void DW_ChipItem::DropDown(CallBack<> onDropFin) {
    if (DesignWandGlobal* workshop = DesignWandGlobal::LiveInstance())
        transform()->SetParent(workshop->transform(), true);
    SetThisSortingOrder(kFallingSortingOrder);
    // The sideways drift of a flight goes on while the chip falls.
    moveTween.Kill();
    flyYTween.Kill();
    // A chip at y 2 is 12 units above -10 and falls for 12 / 20 = 0.6 seconds.
    const float seconds = std::fabs(transform()->position().y - kFallToY) / kFallSpeed;
    engine::Ref<DW_ChipItem> self(this);
    moveTween = engine::tween::LocalMoveY(transform(), kFallToY, seconds)
                    .SetEase(engine::Ease::InSine)
                    .OnComplete([self, onDropFin] {
                        DW_ChipItem* chip = self.Get();
                        if (!chip) return;
                        // Handing the object back switches it off, and OnDisable then ends the
                        // sideways drift, which loops without end.
                        if (GameObjectPool* pool = GameObjectPool::Instance()) pool->MyDestory(chip->gameObject());
                        InvokeCallBack(onDropFin);
                    });
}
