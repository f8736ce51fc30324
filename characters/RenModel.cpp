/*
 * Groups the active containers below it by title on first request; ones added later are not picked
 * up.
 */
#include "characters/RenModel.h"

#include "play/CharaVessel.h"

ICharaVesselPar::CharaVesselDic& RenModel::ChildCharaVesselDic() {
    if (!built_) {
        built_ = true;
        for (CharaVessel* v : gameObject()->GetComponentsInChildren<CharaVessel>())
            _childCharaVesselDic[v->Mytitle].emplace_back(v);
    }
    return _childCharaVesselDic;
}
