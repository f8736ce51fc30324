/*
 * Routes a tiny figure's press, drag and release through the MiniPlayGoods helpers, which keep
 * their state in its p0Index and lastInVessel. The other half is a lookup of its body-part
 * containers.
 */
#include "characters/mini/Chara_mini.h"

#include <algorithm>

#include "characters/mini/MiniPlayGoods.h"
#include "engine/physics/BoxCollider.h"
#include "play/CharaVessel.h"

Chara_mini::CharaVesselDic& Chara_mini::ChildCharaVesselDic() {
    // Once filled, the map is not collected again here, so parts attached later do not appear in
    // it.
    if (_childCharaVesselDic.empty()) CharaVessel::CollectDirectChildren(transform(), _childCharaVesselDic);
    return _childCharaVesselDic;
}

void Chara_mini::SetPosition(engine::Vector3 posW) { MiniPlayGoods::SetPosition(*this, p0Index, posW); }

void Chara_mini::InitAll() {
    MiniPlayGoods::RememberContainerOnPress(*this, lastInVessel);
    Goods::InitAll();
}

void Chara_mini::MouseDown() {
    Goods::MouseDown();
    MiniPlayGoods::Lift(*this);
}

void Chara_mini::DropInGroundLine(engine::Vector2) { MiniPlayGoods::BackToLastVessel(*this, lastInVessel); }

void Chara_mini::Reset() {
    Goods::Reset();
    hitTitles = {_MyTitleEnum::ground_mini, _MyTitleEnum::groundVessel_mini, _MyTitleEnum::rock_mini,
                 _MyTitleEnum::chair_mini, _MyTitleEnum::justCharacter_mini};
    hitCharaTitles.clear();
}
