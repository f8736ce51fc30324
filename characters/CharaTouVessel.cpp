/*
 * Keeps what a head wears in two records that must agree: hatGoodss lists the items and
 * wearTouShiType the kinds they occupy. PutInVessel leads to InVessel, where PutInSthByKind lists
 * the newcomer and takes out the items it displaces; those are thrown aside, and HowDoInVessel
 * then places the newcomer and records its kinds. ChildRemoved, listening for removals, clears
 * both records again.
 */
#include "characters/CharaTouVessel.h"

#include <algorithm>
#include <cmath>

#include "characters/BodyPart.h"
#include "characters/Character.h"
#include "characters/TouShi.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Tween.h"
#include "play/HitSth.h"

namespace {

// Any other toy counts as a hat.
TouShi* WearOf(Goods* g) { return dynamic_cast<TouShi*>(g); }

// An item that is no TouShi answers yes to hat alone, which matches the one kind HowDoInVessel
// records for it.
bool HasKind(Goods* g, TouShiType kind) {
    TouShi* w = WearOf(g);
    if (!w) return kind == TouShiType::hat;
    const auto& kinds = w->touShiTypes;
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// The kinds an item occupies on the head.
std::vector<TouShiType> KindsOf(Goods* g) {
    // ChildRemoved erases the kinds returned here, so this must stay in step with what
    // HowDoInVessel pushes.
    TouShi* w = WearOf(g);
    return w ? w->touShiTypes : std::vector<TouShiType>{TouShiType::hat};
}

}  // namespace

// The child is looked up until it is found and then kept. Without one the head's own transform
// stands in, so callers do not check for null.
engine::Transform* CharaTouVessel::HitPointTf() {
    if (!_hitHeadTf)
        if (engine::Transform* t = transform()->Find("HitTouPoint")) _hitHeadTf = t->gameObject();
    return _hitHeadTf ? _hitHeadTf->transform() : transform();
}

bool CharaTouVessel::Wears(TouShiType kind) const {
    return std::find(wearTouShiType.begin(), wearTouShiType.end(), kind) != wearTouShiType.end();
}

void CharaTouVessel::Start() {
    CharaVessel::Start();
    if (engine::Transform* g = transform()->Find("GlassesPos")) glassesPoint = g->gameObject();
    onChildAdded.AddListener(this, &CharaTouVessel::ChildAdded);
    onChildRemoved.AddListener(this, &CharaTouVessel::ChildRemoved);
    // The listeners and glassesPoint are set up first, so an item put on here finds them ready. A
    // head without its own hit point passes null instead of itself.
    BodyPart::PutOnAuthored(this, HitPointTf() == transform() ? nullptr : HitPointTf());
}

bool CharaTouVessel::CanInVessel(Goods* inGoods) {
    if (!canHitVessel || !inGoods) return false;
    bool hit = false;
    if (gameObject()->activeInHierarchy()) {
        hit = BodyPart::BoxCovers(inGoods, transform()->position());
        if (!hit)
            if (engine::Collider* box = inGoods->This_Coll()) {
                // The second chance measures from the centre of the item's box to the hit point in
                // x and y only, so differences in depth do not count.
                engine::Vector3 c = box->bounds().center, h = HitPointTf()->position();
                hit = std::hypot(c.x - h.x, c.y - h.y) < HitSth::hitCharaVesselDis.at(_MyTitleEnum::characters_Tou);
            }
    }
    if (!hit && glassesPoint) hit = BodyPart::BoxCovers(inGoods, glassesPoint->transform()->position());
    if (!hit) return false;
    if (canOverride) return true;
    // Without canOverride one occupied kind is enough to refuse: an item of kinds glasses and
    // faceMask is turned away while any glasses are worn.
    for (TouShiType k : KindsOf(inGoods))
        if (Wears(k)) return false;
    return true;
}

void CharaTouVessel::PutInVessel(Goods* inGoods) {
    if (inGoods) InVessel(inGoods, inGoods->transform()->position());
}

std::vector<Goods*> CharaTouVessel::PutInSthByKind(Goods* inGoods) {
    // The newcomer is counted and listed before anything is displaced, which is why takeFirst has
    // to step over it.
    ++itemCount;
    hatGoodss.emplace_back(inGoods);
    inGoods->transform()->SetParent(transform(), true);
    std::vector<Goods*> out;
    auto takeFirst = [&](auto pred) {
        for (auto it = hatGoodss.begin(); it != hatGoodss.end(); ++it) {
            Goods* g = it->Get();
            if (!g || g == inGoods || !pred(g)) continue;
            out.push_back(g);
            // Erasing at once keeps a later kind from picking the same item again. The erase also
            // invalidates the iterator, so the loop must end here.
            hatGoodss.erase(it);
            return;
        }
    };
    if (WearOf(inGoods)) {
        // Each worn kind displaces the oldest other item that has it. A newcomer of kinds hat and
        // glasses pushes out a separate hat and separate glasses; if one worn item has both kinds,
        // the first pass takes it and the second finds nothing.
        for (TouShiType k : KindsOf(inGoods))
            if (Wears(k)) takeFirst([k](Goods* g) { return HasKind(g, k); });
    } else if (Wears(TouShiType::hat)) {
        takeFirst([](Goods* g) { return HasKind(g, TouShiType::hat); });
    }
    // Taken out only after the search, because ChildRemoved edits wearTouShiType, which the loop
    // above still reads through Wears.
    for (Goods* g : out) GetOutVessel(g);
    inGoods->parentVessel = this;
    inGoods->onInVessel.Invoke(this);
    onChildAdded.Invoke(inGoods);
    return out;
}

void CharaTouVessel::InVessel(Goods* inGoods, engine::Vector3 dropPos) {
    if (!inGoods) return;
    float y = BodyPart::HolderY(this);
    for (Goods* out : PutInSthByKind(inGoods)) {
        // The displaced item lands 1.5 away in the direction of x = 0: from 2 to 0.5, from -2 to
        // -0.5. One that starts nearer crosses the centre, from 1 to -0.5.
        float x = out->transform()->position().x;
        if (HitSth* hit = HitSth::Instance()) hit->LastTfReInVessel(out, {x > 0 ? x - 1.5f : x + 1.5f, y});
        onVesselFull.Invoke(out->transform());
    }
    HowDoInVessel(inGoods, dropPos);
}

void CharaTouVessel::HowDoInVessel(Goods* inGoods, engine::Vector3) {
    if (!inGoods) return;
    BodyPart::HappyFace(Chara(), false);
    engine::Transform* tf = inGoods->transform();
    engine::Transform* hitTf = HitPointTf();
    tf->SetParent(transform(), true);
    inGoods->move_Tween.Kill();
    inGoods->parentVessel = this;
    // SetParent keeps the world position, so the item slides from where it was dropped; the target
    // is in the new parent's local space.
    auto place = [&](Placement pl, engine::Transform* parent, engine::Vector3 to) {
        inGoods->SetThisSortingOrder(pl.order);
        tf->SetParent(parent, true);
        inGoods->move_Tween.Kill();
        inGoods->move_Tween = engine::tween::LocalMove(tf, to, 0.2f);
    };
    if (TouShi* wear = WearOf(inGoods)) {
        engine::Vector3 p;
        bool hasPoint = BodyPart::PointOf(tf, p);
        engine::Vector3 g = glassesPoint ? glassesPoint->transform()->localPosition() : engine::Vector3{};
        // Subtracting p brings the item's own point, not its origin, onto the glasses position:
        // with g.y 0.5 and p.y 0.2 the item rests at y 0.3.
        auto atGlasses = [&](Placement pl) { place(pl, transform(), g - p + engine::Vector3{0, 0, pl.z}); };
        const auto& titles = inGoods->hitTitles;
        if (HasKind(inGoods, TouShiType::hat)) {
            // A hat that also carries the Glasses title sits where glasses do. Any other hat needs
            // a point of its own; without one it gets no hat placement.
            if (std::find(titles.begin(), titles.end(), _MyTitleEnum::Glasses) != titles.end()) atGlasses(kGlasses);
            else if (hasPoint) place(kHat, hitTf, engine::Vector3{-p.x, -p.y, -p.z} - hitTf->localPosition() + engine::Vector3{0, 0, kHat.z});
        } else if (HasKind(inGoods, TouShiType::glasses)) {
            atGlasses(kGlasses);
        }
        // These two tests stand outside the chain above, and each place call replaces the one
        // before. For an item of several kinds faceMask therefore wins over eyeMask, and eyeMask
        // over hat or glasses.
        if (HasKind(inGoods, TouShiType::eyeMask)) atGlasses(kEyeMask);
        if (HasKind(inGoods, TouShiType::faceMask)) atGlasses(kFaceMask);
        for (TouShiType k : wear->touShiTypes) wearTouShiType.push_back(k);
    } else {
        place(kHat, hitTf, engine::Vector3{0, 0, -0.01f} - hitTf->localPosition());
        wearTouShiType.push_back(TouShiType::hat);
    }
    inGoods->rotateTween.Kill();
    inGoods->rotateTween = engine::tween::LocalRotate(tf, {0, 0, 0}, 0.2f);
}

void CharaTouVessel::ChildAdded(Goods* goods) {
    if (TouShi* w = WearOf(goods)) w->EnableColl(true);
}

void CharaTouVessel::ChildRemoved(Goods* goods) {
    // For an item displaced by PutInSthByKind the entry is already gone and this finds nothing,
    // but its kinds still have to be cleared below.
    std::erase_if(hatGoodss, [goods](const engine::Ref<Goods>& g) { return g.Get() == goods; });
    // One entry is erased per kind, not all equal ones, so an entry that another item made for the
    // same kind survives.
    for (TouShiType k : KindsOf(goods))
        if (auto it = std::find(wearTouShiType.begin(), wearTouShiType.end(), k); it != wearTouShiType.end())
            wearTouShiType.erase(it);
    // The holder's own resting place is skipped by the item's drop when full.
    engine::Transform* holder = BodyPart::HolderTf(this);
    engine::Transform* above = holder ? holder->parent() : nullptr;
    Vessel* rest = above ? above->gameObject()->GetComponentInParent<Vessel>(true) : nullptr;
    if (rest && rest->maxCount > 0 && rest->itemCount >= rest->maxCount)
        for (engine::Collider2D* c : rest->gameObject()->GetComponents<engine::Collider2D>()) goods->wasInVessels.emplace_back(c);
    if (TouShi* w = WearOf(goods)) w->EnableColl(false);
}
