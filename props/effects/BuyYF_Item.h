// On a toy bought in the moon palace's shop: 0.2 s after start the toy takes
// its default preset (so it fits the default container kinds again), and
// the first touch switches its attention effect off.
#pragma once

#include "engine/core/Core.h"

class Toys;

class BuyYF_Item : public engine::Component {
public:
    static constexpr float kResetDelay = 0.2f;

    engine::Ref<Toys> mytoys;
    engine::Ref<engine::GameObject> effectObj;

    void Start() override;

private:
    void OnTouchDown();
};
