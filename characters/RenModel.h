// A holder of body-part containers without a character (a mannequin): its
// containers are every active one below it, in hierarchy order, read once.
#pragma once

#include "engine/core/Core.h"
#include "play/Goods.h"
#include "play/ICharaVesselPar.h"

class RenModel : public engine::Component, public ICharaVesselPar, public ITf {
public:
    CharaVesselDic& ChildCharaVesselDic() override;
    engine::Transform* This_Tran() override { return transform(); }

private:
    CharaVesselDic _childCharaVesselDic;
    bool built_ = false;
};
