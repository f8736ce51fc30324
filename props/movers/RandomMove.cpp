/*
 * Draws the end point for a drifting or fleeing item between two corner objects and turns the item
 * towards it; starting the move is left to the caller.
 */
#include "props/movers/RandomMove.h"

engine::Vector3 RandomMove::EndMovePos(engine::Transform* MoveItem, engine::GameObject* left,
                                       engine::GameObject* right) {
    if (!MoveItem) return {};
    const engine::Vector3 at = MoveItem->position();
    if (!left || !right) {
        engine::LogWarning(MoveItem->gameObject()->name() + ": no left and right corner to move between");
        return at;
    }
    const engine::Vector3 l = left->transform()->position();
    const engine::Vector3 r = right->transform()->position();
    const engine::Vector3 end{engine::Random::Range(l.x, r.x), engine::Random::Range(l.y, r.y), at.z};
    // This replaces the whole scale, so an item's own size is lost. From x 2 to an end at x -1 the
    // scale x becomes -1; an equal x gives 1.
    MoveItem->SetLocalScale({end.x < at.x ? -1.0f : 1.0f, 1, 1});
    return end;
}
