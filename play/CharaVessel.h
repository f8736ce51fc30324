// A container on a character's body part: a hit point a dropped item must
// cover, an on/off switch and the owning character. Every one joins the
// run-wide registry by kind when it wakes and stays listed for the run.
#pragma once

#include "play/ICharaVesselPar.h"
#include "play/Vessel.h"

class Character;

class CharaVessel : public Vessel {
public:
    // The switch the body part's users test; SetVesselCanUse sets it.
    bool canHitVessel = true;

    // A bare body part takes nothing; hands, mouths, heads and backs answer
    // by their hit point, and only while switched on.
    bool CanInVessel(Goods* inGoods) override;
    void SetVesselCanUse(bool canUse) override;
    // Set on the object or found by the body part; the container itself when none.
    virtual engine::Transform* HitPointTf();
    void SetHitPointTf(engine::Transform* tf) { hitPointTf_ = tf ? tf->gameObject() : nullptr; }
    // Registers in DontDestory.AllCharaVesselDic, once.
    void Awake() override;
    // Takes an item the drop offers; the body part decides in CanInVessel
    // whether it is close enough.
    virtual void PutInVessel(Goods*) {}
    // A mouth eats the food the item brings.
    virtual void EatFood(Goods*) {}
    // The first Character on the object or above it, found once; none on a
    // holder that is no character.
    Character* Chara();

    // Adds a container to the registry list of its kind unless it is listed.
    static void Register(CharaVessel* vessel);
    // The holder's direct children that carry a body-part container, added
    // to the list of their kind in child order.
    static void CollectDirectChildren(engine::Transform* holder, ICharaVesselPar::CharaVesselDic& dic);

private:
    engine::Ref<engine::GameObject> hitPointTf_;
    engine::Ref<Character> _chara;
    bool charaLooked_ = false;
};
