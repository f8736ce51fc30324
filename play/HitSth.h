// The drop toolbox. So far the respawn motions and the entry points the goods
// call; body-part containers and the drag-over reactions answer "nothing
// found" until characters and their containers exist.
#pragma once

#include "engine/core/Core.h"
#include "engine/physics/Collider.h"
#include "frame/CallBack.h"
#include "frame/MonoSingleton.h"
#include "play/_MyTitleEnum.h"

class CharaVessel;
class Goods;
class SpoonItem;
class Toys;

class HitSth : public MonoSingleton<HitSth> {
public:
    // Offers the item to the characters' body parts; true when one took it.
    bool HitCharaVessel(Goods* inGoods);
    // The arm a dragged toy hovers over, lifted; none when there is none.
    engine::GameObject* _HitHand_OnDrag(Toys* goods);
    // The drag-over signal to every container of the kind straight below.
    void _HitVessel_OnDrag(engine::Collider* coll, _MyTitleEnum title);
    // A mouth under the spoon that accepts its food; none when there is none.
    CharaVessel* _HitMouth_OnDrag(SpoonItem* spoon);

    // 0.6 up at once, then grows from its current scale to its start scale in 0.5 s.
    void RebuildAnim_JustScale(Goods* goods, CallBack<> onComplete = {});
    // The growth, then a bounce back down by 0.6 in 0.3 s.
    void RebuildAnim(Goods* goods, CallBack<> onComplete = {});
};
