// A holder of body-part containers (a character, a miniature character, a
// mannequin): its containers by kind, tried in list order by the drop.
#pragma once

#include <map>
#include <vector>

#include "engine/core/Ref.h"
#include "play/_MyTitleEnum.h"

class CharaVessel;

class ICharaVesselPar {
public:
    using CharaVesselDic = std::map<_MyTitleEnum, std::vector<engine::Ref<CharaVessel>>>;

    virtual ~ICharaVesselPar() = default;
    virtual CharaVesselDic& ChildCharaVesselDic() = 0;
    // Holders build their lists themselves; an assignment is ignored.
    virtual void SetChildCharaVesselDic(const CharaVesselDic&) {}
};
