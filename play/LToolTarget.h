// The place a tool belongs: when the tool's copy lands in the container on
// this object, the tool is used, saved at once and logged as a correct use.
#pragma once

#include "engine/asset/Registry.h"
#include "engine/core/Core.h"
#include "frame/LToolsEnum.h"

class Goods;

class LToolTarget : public engine::Component {
public:
    LToolsEnum lTool = LToolsEnum::Patchment;
    // Raised once the tool is used here, for the reward.
    engine::SceneEvent<> onUsed;

    // Follows the container on this object.
    void Start() override;
    void OnChildAdded(Goods* goods);
};
