#include "play/Vessel.h"

#include "play/MyGlobal.h"

engine::Collider2D* Vessel::This_Coll() {
    if (!this_Coll) this_Coll = GetComponent<engine::Collider2D>();
    return this_Coll.Get();
}

bool Vessel::CanInVessel(Goods*) { return canOverride || maxCount == -1 || itemCount < maxCount; }

Goods* Vessel::PutInSth(Goods* inGoods) {
    ++itemCount;
    inGoods->transform()->SetParent(transform(), true);
    Goods* pushed = nullptr;
    if (maxCount != -1 && itemCount > maxCount) {
        int oldest = transform()->childCount() - itemCount;
        if (oldest >= 0) pushed = transform()->GetChild(oldest)->gameObject()->GetComponent<Goods>();
        if (pushed && pushed != inGoods) GetOutVessel(pushed);
        else pushed = nullptr;
    }
    inGoods->parentVessel = this;
    inGoods->onInVessel.Invoke(this);
    onChildAdded.Invoke(inGoods);
    return pushed;
}

// The landing motion and depth come with the drop resolution; until then a
// put-in is the respawn's, in place.
void Vessel::InVessel(Goods* inGoods, engine::Vector2) { InVessel_Rebuild(inGoods); }

void Vessel::InVessel(Goods* inGoods) {
    if (inGoods) InVessel(inGoods, engine::Vector2(inGoods->transform()->position()));
}

void Vessel::InVessel_Rebuild(Goods* inGoods) {
    if (!inGoods) return;
    if (engine::Collider2D* coll = This_Coll()) inGoods->wasInVessels.emplace_back(coll);
    if (Goods* pushed = PutInSth(inGoods)) OutGoodsMove(pushed);
}

void Vessel::OutGoodsMove(Goods* pushed) { pushed->HitVessel(); }

void Vessel::GetOutVessel(Goods* outGoods) {
    if (!outGoods) return;
    outGoods->onOutVessel.Invoke(this);
    if (MyGlobal* g = MyGlobal::Instance())
        if (engine::Transform* root = g->ActiveScene_Tf()) outGoods->transform()->SetParent(root, true);
    outGoods->SetThisSortingOrder(0);
    outGoods->parentVessel = nullptr;
    outGoods->OutVesselAnim();
    if (itemCount > 0) --itemCount;
    onChildRemoved.Invoke(outGoods);
}
