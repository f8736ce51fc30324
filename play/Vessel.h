// A container that goods rest in. So far the item bookkeeping that goods rely
// on (accept test, put in, take out, their events); landing motions, depth
// sorting and the overflow rules come with the drop resolution.
#pragma once

#include "engine/asset/Registry.h"
#include "engine/core/Core.h"
#include "engine/physics/Collider2D.h"
#include "play/Goods.h"
#include "play/_MyTitleEnum.h"

class Vessel : public engine::Component {
public:
    _MyTitleEnum Mytitle = _MyTitleEnum::rock;
    // -1 is unlimited.
    int maxCount = -1;
    // Items put in and not yet taken out; never below 0.
    int itemCount = 0;
    // Accepts items when full, pushing the oldest out.
    bool canOverride = true;
    bool onlyInclude = false;
    GoodsEvent onChildAdded;
    GoodsEvent onChildRemoved;
    TransformEvent onVesselFull;
    GoodsEvent onGoodsRebuildInVessel;
    GoodsEvent onChildAddedFin;
    engine::Ref<engine::Collider2D> this_Coll;

    engine::Collider2D* This_Coll();

    virtual bool CanInVessel(Goods* inGoods);
    // Counts the item in and makes it the last child; returns the oldest item
    // when that overfilled the container, after taking it out.
    virtual Goods* PutInSth(Goods* inGoods);
    virtual void InVessel(Goods* inGoods, engine::Vector2 dropPos);
    virtual void InVessel(Goods* inGoods);
    // The put-in of a respawn: no landing motion, no depth change.
    virtual void InVessel_Rebuild(Goods* inGoods);
    // The overflow rule for an item pushed out; by default a drop test from where it stands.
    virtual void OutGoodsMove(Goods* pushed);

    void GetOutVessel(Goods* outGoods);
};
