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
    virtual ~ICharaVesselPar() = default;
    virtual std::map<_MyTitleEnum, std::vector<engine::Ref<CharaVessel>>>& ChildCharaVesselDic() = 0;
};
