// A tap over a puddle or basin, on a click button: a tap opens or closes it;
// open, the falling water shows and the puddle grows to full size, closed,
// the puddle shrinks back and goes.
#pragma once

#include "engine/core/Core.h"
#include "engine/math/Math.h"
#include "engine/tween/TweenHandle.h"
#include "frame/AudioSourceItem.h"

class WaterPool : public engine::Component {
public:
    static constexpr float kWaterTime = 0.5f;
    static constexpr float kPoolTime = 2.0f;

    // The falling water, shown by its y scale.
    engine::Ref<engine::GameObject> water;
    // The puddle, shown by its scale.
    engine::Ref<engine::GameObject> pool;
    bool isOpenWater = false;

    // Records the puddle's start size, shows the state and listens to the button on the same object.
    void Start() override;
    // An open tap sounds again each time it comes back.
    void OnEnable() override;
    // The authoring preset: the water is child 0, the puddle child 1.
    void Reset();

protected:
    // Runs on each click of the button.
    virtual void OnClick();

private:
    engine::Vector3 startPoolScale;
    engine::Tween pool_Tween, water_Tween;
    engine::Ref<AudioSourceItem> sourceItem;
};
