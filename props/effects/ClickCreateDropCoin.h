// ClickToCreateEffect's spawn, ringing one of two coin sounds.
#pragma once

#include "props/effects/ClickToCreateEffect.h"

class ClickCreateDropCoin : public ClickToCreateEffect {
protected:
    engine::GameObject* OnClick() override;
};
