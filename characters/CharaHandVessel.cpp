/*
 * Lets an arm take, hold and give up items. A drop enters at PutInVessel, which picks the nearer
 * of the two arms; InVessel then runs on that arm, where PutInSth parents and counts the item and
 * may push out an older one, and Place moves it into the grip. Held items live under the
 * HandStuffParent child, whose scale mirrors and sizes them. The onChildAdded and onChildRemoved
 * events keep isHold in step, so Start connects them before it takes in an item already placed on
 * the arm.
 */
#include "characters/CharaHandVessel.h"

#include <cmath>

#include "characters/BodyPart.h"
#include "characters/Character.h"
#include "characters/HandPoint.h"
#include "engine/tween/Tween.h"
#include "frame/MyConst.h"
#include "play/HitSth.h"
#include "play/MyGlobal.h"
#include "play/MyGroundLine.h"
#include "play/isHandVessel.h"

namespace {

constexpr float kArmTurn = 15.0f;

// A book-like item: its own sprite for the loose look, its only child for the held one.
void SetHeldLook(Goods* item, bool held) {
    if (!item || !item->GetComponent<isHandVessel>()) return;
    engine::Transform* tf = item->transform();
    // The held look needs exactly one child, so an item with two keeps its own sprite; going back
    // to the loose look needs only a first child.
    if (held && tf->childCount() != 1) return;
    if (tf->childCount() < 1) return;
    if (engine::SpriteRenderer* sr = item->GetComponent<engine::SpriteRenderer>()) sr->SetEnabled(!held);
    tf->GetChild(0)->gameObject()->SetActive(held);
}

}  // namespace

const std::string& CharaHandVessel::HandName() {
    // Read once and kept, so renaming the object later does not change the answer.
    if (!nameRead_) {
        nameRead_ = true;
        _handName = gameObject()->name();
    }
    return _handName;
}

engine::Transform* CharaHandVessel::HitPointTf() {
    if (!_hitArmPoint)
        if (engine::Transform* t = transform()->Find("HitArmPoint")) _hitArmPoint = t->gameObject();
    return _hitArmPoint ? _hitArmPoint->transform() : transform();
}

engine::Transform* CharaHandVessel::HandStuffParent() {
    if (_handStuffParent) return _handStuffParent->transform();
    engine::Transform* found = transform()->Find("HandStuffParent");
    engine::GameObject* holder = found ? found->gameObject() : nullptr;
    if (!holder) {
        holder = engine::Engine::Current().CreateObject("HandStuffParent", transform());
    }
    _handStuffParent = holder;
    holder->transform()->SetParent(transform(), false);
    // Set only when the holder is first looked up, slightly in front of the hit point in z.
    holder->transform()->SetLocalPosition(HitPointTf()->localPosition() + engine::Vector3{0, 0, -0.01f});
    return holder->transform();
}

bool CharaHandVessel::CanInVessel(Goods* inGoods) {
    return gameObject()->activeInHierarchy() && canHitVessel && BodyPart::BoxCovers(inGoods, HitPointTf()->position());
}

void CharaHandVessel::SetVesselCanUse(bool canUse) {
    canHitVessel = canUse;
    // With nothing held there is no item to lock, and no holder is created just for this.
    if (!isHold) return;
    engine::Transform* holder = HandStuffParent();
    for (int i = 0; i < holder->childCount(); ++i)
        if (Goods* g = holder->GetChild(i)->gameObject()->GetComponent<Goods>()) g->SetCanDrag(canUse);
}

void CharaHandVessel::Start() {
    CharaVessel::Start();
    onChildAdded.AddListener(this, &CharaHandVessel::ChildAdded);
    onChildRemoved.AddListener(this, &CharaHandVessel::ChildRemoved);
    engine::Transform* holder = HandStuffParent();
    // The first Goods found wins, with those under the holder looked at before those directly on
    // the arm. The arm is then turned without a tween and the item goes in as initial, which skips
    // the happy face.
    Goods* authored = nullptr;
    for (int i = 0; i < holder->childCount() && !authored; ++i)
        authored = holder->GetChild(i)->gameObject()->GetComponent<Goods>();
    for (int i = 0; i < transform()->childCount() && !authored; ++i)
        authored = transform()->GetChild(i)->gameObject()->GetComponent<Goods>();
    if (!authored) return;
    transform()->SetLocalEulerAngles({0, 0, IsLeft() ? -kArmTurn : kArmTurn});
    InVessel(authored, 0.8f, true);
}

void CharaHandVessel::ChildAdded(Goods*) { isHold = true; }

void CharaHandVessel::ChildRemoved(Goods*) {
    // A grip's scale tween still running would overwrite the reset below.
    handStuffParent_ScaleTween.Kill();
    if (_handStuffParent) _handStuffParent->transform()->SetLocalScale({1, 1, 1});
    isHold = false;
}

CharaHandVessel* CharaHandVessel::OtherArm() {
    engine::Transform* p = transform()->parent();
    engine::Transform* other = p ? p->Find(IsLeft() ? "RArm" : "LArm") : nullptr;
    return other ? other->gameObject()->GetComponent<CharaHandVessel>() : nullptr;
}

void CharaHandVessel::PutInVessel(Goods* inGoods) {
    if (!inGoods) return;
    CharaHandVessel* taken = this;
    if (CharaHandVessel* other = OtherArm()) {
        engine::Vector3 at = inGoods->transform()->position();
        auto dist = [at](engine::Transform* t) {
            engine::Vector3 p = t->position();
            return std::hypot(at.x - p.x, at.y - p.y);
        };
        // A tie goes to the other arm.
        if (!(dist(transform()) < dist(other->transform()))) taken = other;
    }
    // Read in [0, 360): a left arm turned out to -15 reads 345 and is left alone.
    if (taken->canHold && taken->transform()->localEulerAngles().z <= 0.01f)
        engine::tween::LocalRotate(taken->transform(), {0, 0, taken->IsLeft() ? -kArmTurn : kArmTurn}, 0.2f);
    // Runs on the chosen arm, so its holder, count and events are the ones that change, not those
    // of the arm that was asked.
    taken->InVessel(inGoods, 0.7f, false);
}

Goods* CharaHandVessel::PutInSth(Goods* inGoods) {
    engine::Transform* holder = HandStuffParent();
    ++itemCount;
    // Back to 1 before parenting: the item keeps its world pose, so a mirrored or enlarged holder
    // would leave its scale in the item's own.
    holder->SetLocalScale({1, 1, 1});
    inGoods->transform()->SetParent(holder, true);
    Goods* pushed = nullptr;
    if (maxCount != -1 && itemCount > maxCount) {
        // The counted items are the last children. With maxCount 1 and one item held, the newcomer
        // makes itemCount 2 and childCount 2, so index 0 goes; an uncounted child in front makes
        // it 3 - 2 = 1. A maxCount of -1 means no limit.
        int oldest = holder->childCount() - itemCount;
        if (oldest >= 0) pushed = holder->GetChild(oldest)->gameObject()->GetComponent<Goods>();
        if (pushed) GetOutVessel(pushed);
        else --itemCount;
    }
    inGoods->onInVessel.Invoke(this);
    inGoods->parentVessel = this;
    // Raised after the push-out, so isHold ends up true even if letting the old item go has
    // cleared it.
    onChildAdded.Invoke(inGoods);
    return pushed;
}

void CharaHandVessel::PushedOutMove(Goods* out) {
    SetHeldLook(out, false);
    engine::Transform* tf = out->transform();
    out->scaleTween.Kill();
    out->scaleTween = engine::tween::Scale(tf, out->startScale, 0.3f);
    engine::Vector3 p = tf->position();
    // One unit outwards at the holder's height: an item at x 3 heads for 2 from a left arm and for
    // 4 from a right one.
    engine::Vector3 to{p.x + (IsLeft() ? -1.0f : 1.0f), HandStuffParent()->position().y, HandStuffParent()->position().z};
    if (howDoWenSetFull == SetFull::useGroundLine) {
        if (MyGroundLine* ground = MyGroundLine::Instance()) ground->DropDown(out, to);
    } else if (howDoWenSetFull == SetFull::toOtherBox) {
        if (HitSth* hit = HitSth::Instance()) hit->LastTfReInVessel(out, {to.x, to.y});
    }
}

void CharaHandVessel::InVessel(Goods* inGoods, float inHandScale, bool isInit) {
    if (!inGoods) return;
    if (!isInit) BodyPart::HappyFace(Chara(), true);
    SetHeldLook(inGoods, true);
    if (Goods* out = PutInSth(inGoods)) PushedOutMove(out);
    // Place sets local coordinates, so the item must already be under the holder.
    Place(inGoods, inHandScale);
    inGoods->SetThisSortingOrder(50);
}

void CharaHandVessel::Place(Goods* item, float inHandScale) {
    engine::Transform* tf = item->transform();
    engine::Transform* holder = HandStuffParent();
    // An earlier move or turn left running would pull the item away from the pose set here.
    item->rotateTween.Kill();
    item->move_Tween.Kill();
    item->moveX_Tween.Kill();
    item->moveY_Tween.Kill();
    if (engine::Transform* grip = HandPoint::Of(tf)) {
        tf->SetLocalEulerAngles(grip->localEulerAngles());
        // Measured after the turn above, since turning the item moves its grip. With d = (0.5,
        // 0.2, 0) the item goes to (-0.5, -0.2, 0), which brings the grip to the holder's origin.
        engine::Vector3 d = (grip->position() - tf->position()) / MyConst::dragScale;
        item->move_Tween = engine::tween::LocalMove(tf, {-d.x, -d.y, -d.z}, 0.2f);
        engine::Vector3 gs = grip->localScale();
        float n = IsLeft() ? 1.0f : -1.0f;
        // Gives the start scale the sign of the target, so the tween does not pass through zero
        // and flatten the item. A right arm with gs.x 1.2 goes from -1 to -1.2; with gs.x -0.8 it
        // goes from 1 to 0.8. In this branch inHandScale is not used.
        float m = n * (gs.x < 0 ? -1.0f : 1.0f);
        holder->SetLocalScale({m, 1, 1});
        handStuffParent_ScaleTween.Kill();
        handStuffParent_ScaleTween = engine::tween::Scale(holder, {gs.x * n, gs.y, 1}, 0.2f);
        return;
    }
    item->move_Tween = engine::tween::LocalMove(tf, {0, -0.34f, -0.01f}, 0.2f);
    if (engine::Collider* box = item->This_Coll()) {
        engine::Vector3 size = box->bounds().size();
        // Only items larger than 1 both ways are scaled: a box of 1.5 by 1.2 goes to 0.7 after a
        // drop, while one of 1.5 by 0.8 keeps its size.
        if (size.x > 1 && size.y > 1) {
            item->scaleTween.Kill();
            item->scaleTween = engine::tween::Scale(tf, {inHandScale, inHandScale, 1}, 0.2f);
        }
    }
    item->rotateTween = engine::tween::LocalRotate(tf, {0, 0, 0}, 0.2f);
}

void CharaHandVessel::SetEmpty() {
    engine::Transform* holder = HandStuffParent();
    // Undoes the grip's mirroring before the item leaves, or it would carry that scale into its
    // new parent.
    holder->SetLocalScale({1, 1, 1});
    Goods* item = nullptr;
    for (int i = 0; i < holder->childCount() && !item; ++i) item = holder->GetChild(i)->gameObject()->GetComponent<Goods>();
    if (!item) return;
    engine::Transform* tf = item->transform();
    if (MyGlobal* g = MyGlobal::Instance())
        if (engine::Transform* root = g->ActiveScene_Tf()) tf->SetParent(root, true);
    if (itemCount > 0) --itemCount;
    item->SetThisSortingOrder(0);
    // Raised while parentVessel is still set, so listeners can tell which arm the item came from;
    // ChildRemoved also stops the holder's scale tween here.
    onChildRemoved.Invoke(item);
    item->parentVessel = nullptr;
    item->scaleTween.Kill();
    item->scaleTween = engine::tween::Scale(tf, item->startScale, 0.3f);
    engine::Vector3 p = tf->position();
    // The item is offered one unit outwards, at the height of whoever owns the arm and not at that
    // of the hand.
    if (HitSth* hit = HitSth::Instance())
        hit->LastTfReInVessel(item, {p.x + (IsLeft() ? -1.0f : 1.0f), BodyPart::HolderY(this)});
}
