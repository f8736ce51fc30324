// The pond of a swimming fish: as FishMoveRange, but in the local space that
// the outline's points and the fish share, the outline read once.
#pragma once

#include <vector>

#include "engine/core/Core.h"

class Port_FishMoveRange : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> range_Tfs;
    engine::Ref<engine::GameObject> lRangePoint;
    engine::Ref<engine::GameObject> rRangePoint;
    // The outline's local points; filled from range_Tfs the first time a point is asked for.
    std::vector<engine::Vector3> range_V3s;

    // A random point inside the outline, local (z 0).
    engine::Vector3 GetNextPoint();
};
