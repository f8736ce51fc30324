// A container that goods rest in: the accept test, the put-in with the oldest
// item pushed out when over capacity, the take-out, the landing it hands to
// the drop toolbox, and the drag-over signal with its 0.5 s hold.
//
// Its first pointCount children are landing points and any decorations come
// before the items; items put in are appended, so the last itemCount
// children are the items, the oldest first.
#pragma once

#include "engine/asset/Registry.h"
#include "engine/core/Core.h"
#include "engine/physics/Collider2D.h"
#include "engine/routine/Routine.h"
#include "play/Goods.h"
#include "play/MyTitle.h"
#include "play/_MyTitleEnum.h"

class Vessel : public MyTitle {
public:
    // An item finished its landing motion here.
    GoodsEvent onChildAddedFin;
    engine::Ref<engine::Collider2D> this_Coll;
    // A drag-over hold is running.
    bool counting = false;
    float leftTime = 0;

    // The first 2D collider on the object, looked up on first use.
    engine::Collider2D* This_Coll();

    // Returns the item pushed out, already taken out, or none.
    virtual Goods* PutInSth(Goods* inGoods);
    virtual bool CanInVessel(Goods* inGoods);
    virtual void InVessel(Goods* inGoods);
    // The full put-in: in, landing from dropPos, then the push-out's overflow rule.
    virtual void InVessel(Goods* inGoods, engine::Vector3 dropPos);
    // The put-in of a respawn: no landing motion, no depth change.
    virtual void InVessel_Rebuild(Goods* inGoods);
    // Applies the overflow rule to a pushed-out item, then raises onVesselFull.
    virtual void OutGoodsMove(Goods* lastTfGoods);
    // The landing motion and depth.
    virtual void HowDoInVessel(Goods* inGoods, engine::Vector3 dropPos);
    // The local landing point without moving the item.
    virtual engine::Vector3 GetEndPosInVessel(Goods* inGoods, engine::Vector3 dropPos);
    // A drag-over hold starts and ends.
    virtual void InHitSth_Drag() {}
    virtual void RemoveHitSth_Drag() {}
    // A container with its collider off is not met by the drop test.
    virtual void SetVesselCanUse(bool canUse);

    void GetOutVessel(Goods* outGoods);
    // Once per drag frame while a matching item is above: starts or extends the hold.
    void HitSth_Drag();

    // A hold cut short by switching the object off ends here, so the next
    // hover starts afresh.
    void OnDisable() override;

private:
    engine::Routine CountDown();
    // The put-in shared by the landing and the respawn forms.
    void PutInAndPushOut(Goods* inGoods, const engine::Vector3* dropPos);
};
