// A hand: the arm's pivot ("LArm" or "RArm"), holding one item under its
// holder object. The nearer of the two arms takes a dropped item and turns
// out; a held item with a grip point sits by it, mirrored in a left hand.
#pragma once

#include <string>

#include "engine/tween/TweenHandle.h"
#include "play/CharaVessel.h"

class CharaHandVessel : public CharaVessel {
public:
    // The arm turns when it takes or is offered an item.
    bool canHold = true;
    bool isHold = false;
    engine::Tween handStuffParent_ScaleTween;

    bool CanInVessel(Goods* inGoods) override;
    void SetVesselCanUse(bool canUse) override;
    engine::Transform* HitPointTf() override;
    void Start() override;
    void PutInVessel(Goods* inGoods) override;
    // Items reach a hand only through PutInVessel or the three-argument form.
    void InVessel(Goods*, engine::Vector3) override {}
    // A direct put-in, as a drop would place it in this hand.
    void InVessel(Goods* inGoods) override { InVessel(inGoods, 0.7f, false); }
    void InVessel(Goods* inGoods, float inHandScale, bool isInit);
    Goods* PutInSth(Goods* inGoods) override;
    // Lets go of the held item beside the hand at the owner's height.
    void SetEmpty();
    // Below the hand, created with an offset from the hit point when missing.
    engine::Transform* HandStuffParent();
    const std::string& HandName();
    bool IsLeft() { return HandName() == "LArm"; }

private:
    engine::Ref<engine::GameObject> _handStuffParent, _hitArmPoint;
    std::string _handName;
    bool nameRead_ = false;

    void ChildAdded(Goods* goods);
    void ChildRemoved(Goods* goods);
    void PushedOutMove(Goods* out);
    void Place(Goods* item, float inHandScale);
    CharaHandVessel* OtherArm();
};
