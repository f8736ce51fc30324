// Shakes an object (the main camera unless another was set) around its start
// position while isShake holds, until time runs out.
#pragma once

#include "engine/core/Core.h"

class ShakeCamera : public engine::Component {
public:
    bool isShake = false;
    float ShakeScale = 1;
    float time = 0;

    // The object to shake; the main camera's when none is set.
    static inline engine::Ref<engine::GameObject> shakeObject;
    static inline engine::Vector3 startPosition;

    static ShakeCamera* GetInstance();
    void Update() override;

private:
    static inline engine::Ref<ShakeCamera> instance_;
    engine::Vector3 lastOffset_;
};
