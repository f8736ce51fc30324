/*
 * Takes items into a container, pushes one out when there are too many, and times how long a hover
 * lasts. InVessel() and InVessel_Rebuild() share PutInAndPushOut(): PutInSth() counts and parents
 * the newcomer and picks the item to go, then OutGoodsMove() sends that one away. Held items are
 * expected to be the container's last children, oldest first, with itemCount as their number. The
 * hover side stands apart: HitSth_Drag() opens it and CountDown() closes it.
 */
#include "play/Vessel.h"

#include <cmath>
#include <string>

#include "engine/tween/Tween.h"
#include "play/HitSth.h"
#include "play/MyGlobal.h"
#include "play/MyGroundLine.h"

engine::Collider2D* Vessel::This_Coll() {
    if (!this_Coll) this_Coll = GetComponent<engine::Collider2D>();
    return this_Coll.Get();
}

// A maxCount of -1 means no limit. With maxCount 2 a third item is refused unless canOverride is
// set.
bool Vessel::CanInVessel(Goods*) { return canOverride || maxCount == -1 || itemCount < maxCount; }

Goods* Vessel::PutInSth(Goods* inGoods) {
    ++itemCount;
    inGoods->transform()->SetParent(transform(), true);
    Goods* pushed = nullptr;
    if (maxCount != -1 && itemCount > maxCount) {
        // Skips the container's own children, which come before the items. With one such child,
        // maxCount 2 and a third item just added, this is 4 - 3 = 1, the first item put in. With
        // maxCount 0 it is the newcomer itself.
        int oldest = transform()->childCount() - itemCount;
        if (oldest >= 0) pushed = transform()->GetChild(oldest)->gameObject()->GetComponent<Goods>();
        if (pushed) {
            GetOutVessel(pushed);
        } else {
            // Children out of order: count the overflow out rather than take a non-item.
            engine::LogWarning("Vessel " + gameObject()->name() + ": oldest child is not an item");
            --itemCount;
        }
    }
    // Set after the push-out, because GetOutVessel() clears it when the newcomer is pushed out
    // itself; listeners of onInVessel then still find this container in it.
    inGoods->parentVessel = this;
    inGoods->onInVessel.Invoke(this);
    onChildAdded.Invoke(inGoods);
    return pushed;
}

void Vessel::PutInAndPushOut(Goods* inGoods, const engine::Vector3* dropPos) {
    if (!inGoods) return;
    if (engine::Collider2D* coll = This_Coll()) inGoods->wasInVessels.emplace_back(coll);
    Goods* pushed = PutInSth(inGoods);
    // InVessel_Rebuild() passes no drop point, so its item is counted and parented but not landed.
    if (dropPos) HowDoInVessel(inGoods, *dropPos);
    if (!pushed) return;
    // Follows the landing, so for a pass-through container the useEndPos case can kill the landing
    // moves before it starts its own.
    OutGoodsMove(pushed);
    // A pass-through container never holds what it passed on.
    if (pushed == inGoods && inGoods->parentVessel.Get() == this) inGoods->parentVessel = nullptr;
}

void Vessel::InVessel(Goods* inGoods, engine::Vector3 dropPos) { PutInAndPushOut(inGoods, &dropPos); }

void Vessel::InVessel(Goods* inGoods) {
    if (inGoods) InVessel(inGoods, inGoods->transform()->position());
}

void Vessel::InVessel_Rebuild(Goods* inGoods) { PutInAndPushOut(inGoods, nullptr); }

void Vessel::OutGoodsMove(Goods* lastTfGoods) {
    if (!lastTfGoods) return;
    engine::Transform* tf = lastTfGoods->transform();
    switch (howDoWenSetFull) {
        case SetFull::noMove: break;
        case SetFull::useGroundLine:
            if (MyGroundLine* ground = MyGroundLine::Instance()) ground->DropDown(lastTfGoods);
            break;
        case SetFull::useEndPos: {
            engine::Vector3 p = tf->position();
            tf->SetPosition({p.x, p.y, endPos.y});
            lastTfGoods->moveX_Tween.Kill();
            lastTfGoods->moveY_Tween.Kill();
            lastTfGoods->move_Tween.Kill();
            if (endPos.y < p.y) {
                // The fall time grows with the root of the height: 4 units give sqrt(4) * 0.5 = 1
                // second, and FallDown() gets 0.3. The sideways move takes 0.3 seconds whatever
                // the height.
                float d = std::sqrt(p.y - endPos.y) * 0.5f;
                lastTfGoods->moveX_Tween = engine::tween::MoveX(tf, endPos.x, 0.3f);
                lastTfGoods->moveY_Tween = engine::tween::MoveY(tf, endPos.y, d);
                lastTfGoods->moveY_Tween.SetEase(engine::Ease::OutBounce);
                lastTfGoods->FallDown(0.3f * d);
            } else {
                lastTfGoods->move_Tween = engine::tween::Move(tf, {endPos.x, endPos.y, endPos.y}, 0.2f);
            }
            break;
        }
        case SetFull::toOtherBox: lastTfGoods->HitVessel(); break;
        case SetFull::endPosOtherBox: lastTfGoods->HitVessel(engine::Vector2{endPos.x, endPos.y}); break;
    }
    // Raised for each SetFull case, noMove included.
    onVesselFull.Invoke(tf);
}

void Vessel::HowDoInVessel(Goods* inGoods, engine::Vector3 dropPos) {
    HitSth* hit = HitSth::Instance();
    if (!hit || !inGoods) return;
    engine::Vector3 endLocalPos;
    hit->_HitRock(inGoods, dropPos, this, endLocalPos);
    hit->SortingGoods(this, endLocalPos, inGoods);
}

engine::Vector3 Vessel::GetEndPosInVessel(Goods* inGoods, engine::Vector3 dropPos) {
    engine::Vector3 endLocalPos;
    HitSth* hit = HitSth::Instance();
    if (!hit || !inGoods) return endLocalPos;
    engine::Ease kept = putInEase;
    // Cleared only for this query and put back right after; without the restore, later landings
    // would lose their ease.
    putInEase = engine::Ease::Unset;
    hit->_HitRock(inGoods, dropPos, this, endLocalPos);
    putInEase = kept;
    return endLocalPos;
}

void Vessel::SetVesselCanUse(bool canUse) {
    if (engine::Collider2D* coll = This_Coll()) coll->SetEnabled(canUse);
}

void Vessel::GetOutVessel(Goods* outGoods) {
    if (!outGoods) return;
    // Raised while the item is still a child and still counted; onChildRemoved comes last, after
    // both have changed.
    outGoods->onOutVessel.Invoke(this);
    if (MyGlobal* g = MyGlobal::Instance())
        if (engine::Transform* root = g->ActiveScene_Tf()) outGoods->transform()->SetParent(root, true);
    outGoods->SetThisSortingOrder(0);
    outGoods->parentVessel = nullptr;
    outGoods->OutVesselAnim();
    if (itemCount > 0) --itemCount;
    onChildRemoved.Invoke(outGoods);
}

void Vessel::HitSth_Drag() {
    // A switched-off container has no countdown to end a hold.
    if (!isActiveAndEnabled()) return;
    // Each hover call sets the time back to half a second, so the hold ends about 0.5 seconds
    // after the last call. InHitSth_Drag() runs only when a new hold begins.
    leftTime = 0.5f;
    if (counting) return;
    InHitSth_Drag();
    StartCoroutine(CountDown());
    counting = true;
}

engine::Routine Vessel::CountDown() {
    leftTime -= engine::Time::deltaTime();
    for (;;) {
        co_await engine::NextFrame();
        if (leftTime <= 0) {
            RemoveHitSth_Drag();
            counting = false;
            co_return;
        }
        leftTime -= engine::Time::deltaTime();
    }
}

// Ends an open hold at once. If counting stayed true with no countdown running, later hovers would
// only reset the time and never reach InHitSth_Drag().
void Vessel::OnDisable() {
    if (!counting) return;
    counting = false;
    RemoveHitSth_Drag();
}
