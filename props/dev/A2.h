// An animation aid: turns an object about z with the bone "bone1" of the
// armature on its own object.
#pragma once

#include "engine/core/Core.h"

class A2 : public engine::Component {
public:
    engine::Ref<engine::GameObject> tf;

    void Update() override;

private:
    bool warned_ = false;
};
