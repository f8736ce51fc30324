// A holder: an item put in turns and scales to its child 0's local pose.
#pragma once

#include "play/Vessel.h"

class Vessel_PRS : public Vessel {
public:
    static constexpr float kPoseTime = 0.2f;

    void Start() override;
    void InVessel(Goods* inGoods, engine::Vector3 dropPos) override;
    virtual void Reset();

private:
    engine::Ref<engine::GameObject> point_Tf;
};
