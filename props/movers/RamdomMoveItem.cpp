/*
 * Sends the item to a random point of the rectangle above it whenever it is enabled, and drops the
 * move when it is disabled.
 */
#include "props/movers/RamdomMoveItem.h"

#include "engine/tween/Shortcuts.h"
#include "props/movers/RandomMove.h"

namespace {
constexpr float kDriftSeconds = 5;
}  // namespace

void RamdomMoveItem::OnEnable() {
    MoveTweener.Kill();
    // The search starts at the parent, so a RandomMove on the item itself is not taken.
    engine::Transform* up = transform()->parent();
    RandomMove* area = up ? up->gameObject()->GetComponentInParent<RandomMove>(true) : nullptr;
    if (!area) {
        engine::LogWarning("RamdomMoveItem " + gameObject()->name() + ": no RandomMove above it");
        return;
    }
    // This call also turns the item towards the point. The time is fixed, so a drift of 10 units
    // runs at 2 units a second on average.
    const engine::Vector3 end = RandomMove::EndMovePos(transform(), area->left.Get(), area->right.Get());
    MoveTweener = engine::tween::Move(transform(), end, kDriftSeconds);
}

void RamdomMoveItem::OnDisable() { MoveTweener.Kill(); }
