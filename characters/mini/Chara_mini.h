// A tiny figure of the miniature play set: dragged only inside its range,
// back into the container it was pressed in when let go over nothing, and a
// holder of its own tiny body parts (its mouth).
#pragma once

#include "characters/IHaveMultVessel.h"
#include "play/Goods.h"
#include "play/ICharaVesselPar.h"

class Chara_mini : public Goods, public ICharaVesselPar, public IHaveMultVessel {
public:
    CharaVesselDic _childCharaVesselDic;
    // The range it is kept in; -1 until a drag finds one.
    int p0Index = -1;
    engine::Ref<Vessel> lastInVessel;

    // Direct children with a body-part container, by kind, built on the first
    // read while empty.
    CharaVesselDic& ChildCharaVesselDic() override;
    engine::Transform* This_Tran() override { return transform(); }
    // Clamped into the range.
    void SetPosition(engine::Vector3 posW) override;
    void InitAll() override;
    void MouseDown() override;
    void DropInGroundLine(engine::Vector2 rayOrigin) override;
    void Reset() override;
};
