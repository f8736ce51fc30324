// Shows its object only while a tool is in a given state, with a sparkle
// marker that a click on its button removes.
#pragma once

#include "engine/core/Core.h"
#include "frame/LToolStatesEnum.h"
#include "frame/LToolsEnum.h"

class itemEnable : public engine::Component {
public:
    LToolsEnum lTool = LToolsEnum::Patchment;
    LToolStatesEnum EnanleEnum = LToolStatesEnum::Hide;
    engine::Ref<engine::GameObject> hintObj;

    void Start() override;

private:
    void OnUpdateShow(LToolsEnum tool);
};
