// The pond of a draggable fish: an outline of points in order, and a
// rectangle around it (two opposite corners) that random points are drawn from.
#pragma once

#include <vector>

#include "engine/core/Core.h"

class FishMoveRange : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> range_Tfs;
    engine::Ref<engine::GameObject> lRangePoint;
    engine::Ref<engine::GameObject> rRangePoint;

    // A random point inside the outline in world space (z 0); the outline is
    // read afresh each call, so a moving pond is followed.
    engine::Vector3 GetNextPoint_World();
    // The same point less fishPar's world position (no rotation or scale).
    engine::Vector3 GetNextPoint_Local(engine::Transform* fishPar);
};
