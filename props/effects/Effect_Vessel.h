// Shows an effect object while the container on the same object holds something.
#pragma once

#include "engine/core/Core.h"

class Goods;

class Effect_Vessel : public engine::Component {
public:
    engine::Ref<engine::GameObject> effectGameObj;

    void Start() override;

private:
    void Show(bool on);
};
