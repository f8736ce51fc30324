// The head: one worn item per head-wear kind. A new item pushes out the worn
// one of the same kind toward the middle of the screen, and sits at one of
// four placements (hat, glasses, eye mask, face mask) by its kinds.
#pragma once

#include <vector>

#include "characters/TouShiType.h"
#include "play/CharaVessel.h"

class CharaTouVessel : public CharaVessel {
public:
    // Where the head puts a worn piece: its sorting order and its depth
    // offset (negative is toward the camera).
    struct Placement {
        int order;
        float z;
    };
    static constexpr Placement kHat{30, -0.03f}, kGlasses{40, -0.04f}, kEyeMask{29, -0.02f}, kFaceMask{28, -0.01f};

    // One entry per kind of each worn item.
    std::vector<TouShiType> wearTouShiType;
    // Worn items, oldest first.
    std::vector<engine::Ref<Goods>> hatGoodss;
    engine::Ref<engine::GameObject> glassesPoint;

    void Start() override;
    bool CanInVessel(Goods* inGoods) override;
    void PutInVessel(Goods* inGoods) override;
    void InVessel(Goods* inGoods, engine::Vector3 dropPos) override;
    using CharaVessel::InVessel;
    // The put-in by kind; the items pushed out, already taken out.
    std::vector<Goods*> PutInSthByKind(Goods* inGoods);
    void HowDoInVessel(Goods* inGoods, engine::Vector3 dropPos) override;
    engine::Transform* HitPointTf() override;
    bool Wears(TouShiType kind) const;

private:
    engine::Ref<engine::GameObject> _hitHeadTf;

    void ChildAdded(Goods* goods);
    void ChildRemoved(Goods* goods);
};
