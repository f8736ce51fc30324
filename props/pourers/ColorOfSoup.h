// The opening of a colour pot: a container that swallows what is thrown in
// towards its child 0 without holding or counting it, then hands the item to
// its respawn. Its lid follows the drag-over hold.
#pragma once

#include "engine/tween/TweenHandle.h"
#include "play/Vessel.h"

class ColorOfSoup : public Vessel {
public:
    static constexpr float kLidUp = 0.3f;
    static constexpr float kLidTime = 0.2f;

    void InHitSth_Drag() override;
    void RemoveHitSth_Drag() override;
    // The swallow, in place of the whole put-in.
    void InVessel(Goods* inGoods, engine::Vector3 dropPos) override;
    using Vessel::InVessel;
    // The authoring preset.
    void Reset();

private:
    engine::GameObject* Lid();
    void MoveLid(float y, float delay);

    engine::Ref<engine::GameObject> gaizi;
    engine::Tween lidTween;
};
