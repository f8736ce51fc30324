// The ground drop. Until the location's ground line is built an item with no
// container to go to stays where it was let go.
#pragma once

#include "engine/core/Core.h"
#include "frame/MonoSingleton.h"

class Goods;

class MyGroundLine : public MonoSingleton<MyGroundLine> {
public:
    void DropDown(Goods* dropGoods);
    void DropDown(Goods* dropGoods, engine::Vector3 dropPos);
};
