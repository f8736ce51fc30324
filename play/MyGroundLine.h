// The ground of a location: objects named "GroundLine" with a 2D collider,
// never lower than the floor. An item let go above the line falls onto it
// with a bounce; let go below it, it settles where it was after a small hop.
#pragma once

#include "engine/core/Core.h"
#include "frame/MonoSingleton.h"

class Goods;

class MyGroundLine : public MonoSingleton<MyGroundLine> {
public:
    static constexpr const char* kGroundLineName = "GroundLine";

    // The y of the first ground line straight below the point; the point's own y without one.
    float PointFromGround(engine::Vector3 worldPos);
    void DropDown(Goods* dropGoods);
    // Leaves the item loose under the location, in no container.
    void DropDown(Goods* dropGoods, engine::Vector3 dropPos);
};
