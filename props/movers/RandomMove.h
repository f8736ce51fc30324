// The rectangle that its drifting children (RamdomMoveItem) each drift into
// once, given by two opposite corners.
#pragma once

#include <vector>

#include "engine/core/Core.h"

class RandomMove : public engine::Component {
public:
    engine::Ref<engine::GameObject> left;
    engine::Ref<engine::GameObject> right;
    // Listed in scenes; nothing reads it.
    std::vector<engine::Ref<engine::GameObject>> MoveItems;

    // A random world point of the rectangle at the item's z; the item turns to
    // face it (scale x -1 when it lies to the left, else 1). Without a corner
    // it logs and gives the item's own position.
    static engine::Vector3 EndMovePos(engine::Transform* MoveItem, engine::GameObject* left, engine::GameObject* right);
};
