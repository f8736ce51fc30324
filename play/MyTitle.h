// What a container is: its kind, capacity, landing surface and motion, the
// rule for an item pushed out, size limits and depth rule, and the events the
// special containers and location code listen to.
#pragma once

#include "engine/core/Core.h"
#include "engine/data/Enum.h"
#include "engine/tween/Ease.h"
#include "play/Goods.h"
#include "play/_MyTitleEnum.h"

// What a full container does with the item it pushes out.
PP_ENUM(SetFull, noMove, useGroundLine, useEndPos, toOtherBox, endPosOtherBox);
// The landing range on an outline of three or more points.
PP_ENUM(InVesselXType, nearby, limitInVessel);
// The depth of a landed item inside a sorting group.
PP_ENUM(InVesselZBaseType, baseThisZ, baseChild0Z, child0Z, posY);

class MyTitle : public engine::Component {
public:
    _MyTitleEnum Mytitle = _MyTitleEnum::rock;
    // -1 is unlimited; 0 with canOverride passes every item on.
    int maxCount = -1;
    // Items put in and not yet taken out; never below 0.
    int itemCount = 0;
    // How many of the first children are landing points.
    int pointCount = 0;
    // OutBounce falls or hops, another ease slides in 0.2 s, Unset does not move.
    engine::Ease putInEase = engine::Ease::OutBounce;
    SetFull howDoWenSetFull = SetFull::toOtherBox;
    engine::Vector3 endPos;
    // The whole landed item stays on the landing range, not only its centre.
    bool ObjInVessel = true;
    // Skipped by the drop test for items wider (higher) than the container.
    bool limitWidth = false;
    bool limitHeight = false;
    // Takes only items dropped right onto it, unless it passes items on.
    bool onlyInclude = false;
    InVesselZBaseType zBaseType = InVesselZBaseType::baseThisZ;
    InVesselXType getXType = InVesselXType::limitInVessel;
    // Accepts items when full, pushing the oldest out.
    bool canOverride = true;
    // An item was put in, before its landing motion.
    GoodsEvent onChildAdded;
    GoodsEvent onChildRemoved;
    // An item was pushed out, after the overflow rule moved it.
    TransformEvent onVesselFull;
    // A respawned item was put back.
    GoodsEvent onGoodsRebuildInVessel;

    // Special containers attach their reactions here.
    void Start() override {}
};
