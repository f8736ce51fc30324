// A trash can: lifts its lid while an item hovers over it, swallows an item
// let go right over it with a short throw-in towards child 0, then hands the
// item to its respawn through OnInTrash.
#pragma once

#include "engine/tween/TweenHandle.h"
#include "play/Vessel.h"

class Trash : public Vessel {
public:
    static constexpr float kLidLift = 0.3f;
    static constexpr float kLidTime = 0.2f;

    // The lid; the direct child "Gaizi" when not set. Optional.
    engine::Ref<engine::GameObject> gaizi;

    // Finds the lid and records its closed height.
    void Start() override;
    void InHitSth_Drag() override;
    void RemoveHitSth_Drag() override;
    // The swallow, in place of the landing.
    void HowDoInVessel(Goods* inGoods, engine::Vector3 dropPos) override;
    // The authoring preset.
    void Reset();

private:
    float gaiziStartLPosY = 0;
    engine::Tween lidTween;
    void MoveLid(float y, float delay);
};
