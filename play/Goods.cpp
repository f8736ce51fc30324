/*
 * Carries an item from its start place through being lifted, dropped, swallowed and brought back.
 * InitAll records the start state and wires the touch and trash events that drive everything else.
 * A touch takes the item out of its container and lifts it; a release asks for a body part, then
 * for containers under the drop point, then falls back to the ground line. After the trash event
 * the item is reset at once and reappears a second later, or goes to the pool. The tweens stored
 * on the item are shared with HitSth, so either side can stop a motion the other began.
 */
#include "play/Goods.h"

#include <algorithm>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tween.h"
#include "frame/CoroutineUtils.h"
#include "frame/DelayToInvoke.h"
#include "frame/GameObjectPool.h"
#include "frame/MyConst.h"
#include "play/DragMoveCam.h"
#include "play/HitSth.h"
#include "play/MyGlobal.h"
#include "play/MyGroundLine.h"
#include "play/SceneProperty.h"
#include "play/Vessel.h"
#include "play/WaterVessel.h"
#include "play/isHandVessel.h"

namespace {

// A hand-look item that holds things keeps its rotation.
bool KeepsRotation(const Goods& g) {
    return g.GetComponent<isHandVessel>() && g.transform()->childCount() >= 2;
}

void SetEdgeScroll(Goods& g, bool on) {
    if (DragMoveCam* edge = g.This_DragMoveCam()) edge->canMove = on;
}

}  // namespace

int Goods::ThisSortingOrder() {
    if (this_SG) return this_SG->sortingOrder;
    if (this_SR) return this_SR->sortingOrder;
    return 0;
}

void Goods::SetThisSortingOrder(int order) {
    if (this_SG) this_SG->sortingOrder = order;
    else if (this_SR) this_SR->sortingOrder = order;
}

HitSth* Goods::This_HitSth() {
    if (!hitSth) hitSth = HitSth::Instance();
    return hitSth.Get();
}

void Goods::Awake() {
    this_SG = GetComponent<engine::SortingGroup>();
    this_SR = GetComponent<engine::SpriteRenderer>();
}

void Goods::Start() {
    isInit = false;
    InitAll();
}

void Goods::InitAll() {
    isInit = true;
    engine::Transform* tf = transform();
    startPosL = tf->localPosition();
    startRotate = tf->localEulerAngles();
    startParent = tf->parent() ? tf->parent()->gameObject() : nullptr;
    // A scale filled in before start is kept; only one of nearly zero length, under 0.00001, is
    // read from the transform.
    if (startScale.SqrMagnitude() < 1e-10f) startScale = tf->localScale();
    startSortingOrder = ThisSortingOrder();
    if (canInTrash) {
        // A list shorter than two kinds takes the trash at its end.
        std::size_t at = std::min<std::size_t>(2, hitTitles.size());
        // HitVessel walks the list from its end, so the place sets the priority: [a, b, c] becomes
        // [a, b, trash, c], and c is tried before trash, then b and a.
        hitTitles.insert(hitTitles.begin() + static_cast<std::ptrdiff_t>(at), _MyTitleEnum::trash);
    }
    // The colliders of the container it starts in are listed as already visited, so drop tests
    // skip that container until a touch clears the list.
    parentVessel = gameObject()->GetComponentInParent<Vessel>();
    if (parentVessel)
        for (engine::Collider2D* c : parentVessel->gameObject()->GetComponents<engine::Collider2D>())
            wasInVessels.emplace_back(c);

    engine::Ref<Goods> self(this);
    const engine::Handle owner = GetHandle();
    // Added before the MouseDown listener: the item must leave its container first, because
    // OutVesselAnim kills the scale and rotation tweens and would cancel the lift.
    MyOnTouchDown.AddListener({owner, "OutVessel"}, [self] {
        if (self) self->OutVessel(true);
    });
    OnInTrash.AddListener({owner, "RebuildAndInVessel"}, [self] {
        if (self) self->RebuildAndInVessel();
    });
    MyOnTouchDown.AddListener({owner, "MouseDown"}, [self] {
        if (self) self->MouseDown();
    });
    MyOnTouchUp.AddListener({owner, "MouseUp"}, [self] {
        if (self) self->MouseUp();
    });
    onOutVessel.AddListener({owner, "SetDefMat"}, [self](Vessel*) {
        if (self && self->gameObject()->GetComponentInParent<WaterVessel>()) WaterVessel::SetDefMat(self.Get());
    });
    onInVessel.AddListener({owner, "SetWaterMat"}, [self](Vessel* vessel) {
        if (!self || !vessel || !vessel->gameObject()->GetComponentInParent<WaterVessel>()) return;
        // The walk starts at the item itself, so its own tint block wins; otherwise the nearest
        // ancestor that has one supplies it.
        for (engine::Transform* t = self->transform(); t; t = t->parent()) {
            Goods* g = t->gameObject()->GetComponent<Goods>();
            if (g && g->mpb()) {
                WaterVessel::SetWaterMat(self.Get(), g->mpb());
                return;
            }
        }
    });
    if (startInVessel) {
        CallBack<> settle = [self] {
            if (self) self->InitHitVessel();
        };
        CoroutineUtils::StartCoroutine_z(DelayToInvoke::DelayToInvokeFrame(settle, 1));
    }
}

void Goods::InitHitVessel() {
    // A known container takes the item directly, without a drop test.
    if (parentVessel) parentVessel->InVessel(this);
    else HitVessel();
}

void Goods::MouseDown() {
    // Ends leftover landing or respawn motion, which would otherwise pull against the finger.
    KillTweens();
    engine::Transform* tf = transform();
    MyGlobal* global = MyGlobal::Instance();
    if (engine::Transform* root = global ? global->ActiveScene_Tf() : nullptr) tf->SetParent(root, true);
    if (!KeepsRotation(*this)) rotateTween = engine::tween::Rotate(tf, {0, 0, 1}, 0.2f);
    SetThisSortingOrder(MyConst::DragAddSorting);
    scaleTween = engine::tween::Scale(tf, startScale * MyConst::dragScale, 0.1f);
    engine::Vector3 p = tf->position();
    // Read after the reparenting, so x and y stay where they were in the world and only the depth
    // changes.
    tf->SetPosition({p.x, p.y, static_cast<float>(global ? global->ondragZPos : -10)});
    SetEdgeScroll(*this, true);
}

void Goods::MouseUp() {
    scaleTween.Kill();
    rotateTween.Kill();
    engine::Transform* tf = transform();
    scaleTween = engine::tween::Scale(tf, startScale, 0.1f);
    if (!KeepsRotation(*this)) rotateTween = engine::tween::Rotate(tf, {0, 0, 0}, 0.2f);
    SetThisSortingOrder(0);
    SetEdgeScroll(*this, false);
    // Comes last, so that a sorting order or tween set by the landing is not overwritten by the
    // release values above.
    if (isUpHitAllVessel) ToHitAllVessel();
}

void Goods::ToHitAllVessel() {
    HitSth* hit = This_HitSth();
    if (hit && hit->HitCharaVessel(this)) return;
    HitVessel();
}

void Goods::HitVessel() { HitVessel(engine::Vector2(transform()->position())); }

void Goods::HitVessel(engine::Vector2 rayOrigin) {
    // Looked up first: fitting into the location reads the collider.
    engine::Collider* box = This_Coll();
    MyGlobal* global = MyGlobal::Instance();
    engine::Vector2 origin = global ? global->Fit_InScene(this, {rayOrigin.x, rayOrigin.y, 0}) : rayOrigin;
    // Still at its lifted size: compare the resting size.
    engine::Vector3 size = box ? box->bounds().size() / MyConst::dragScale : engine::Vector3{};
    std::vector<Vessel*> direct, below;
    FindVessels(origin, size, direct, below);
    const engine::Vector3 dropPos{origin.x, origin.y, 0};
    // Containers right at the point are chosen by the item's kind priority, and by hit order
    // within a kind. A maxCount of 0 closes a container, and CanInVessel has the final say.
    for (auto kind = hitTitles.rbegin(); kind != hitTitles.rend() && !direct.empty(); ++kind)
        for (Vessel* v : direct)
            if (v->Mytitle == *kind && v->maxCount != 0 && v->CanInVessel(this)) {
                v->InVessel(this, dropPos);
                return;
            }
    // Here hit order alone decides, not kind priority. A container with onlyInclude set accepts
    // only drops right at it.
    for (Vessel* v : below) {
        if (v->onlyInclude && v->maxCount != 0) continue;
        if (v->CanInVessel(this)) {
            v->InVessel(this, dropPos);
            return;
        }
    }
    DropInGroundLine(origin);
}

void Goods::FindVessels(engine::Vector2 origin, engine::Vector3 minSize, std::vector<Vessel*>& direct,
                        std::vector<Vessel*>& below) {
    // An item can be a container too; its own ones are left out so it is never put inside itself.
    std::vector<Vessel*> own = gameObject()->GetComponentsInChildren<Vessel>();
    auto fits = [&](const Vessel* v) {
        return std::find(hitTitles.begin(), hitTitles.end(), v->Mytitle) != hitTitles.end() &&
               std::find(own.begin(), own.end(), v) == own.end();
    };
    bool groundMet = false;
    for (const engine::RaycastHit2D& hit : engine::Physics2D::RaycastAll(origin, {0, -1})) {
        engine::Collider2D* coll = hit.collider.Get();
        if (!coll) continue;
        // Set before the container check, so a container on the ground line object itself counts
        // only when it is right at the point.
        if (coll->gameObject()->name() == MyGroundLine::kGroundLineName) groundMet = true;
        Vessel* v = coll->gameObject()->GetComponent<Vessel>();
        if (!v || !v->enabled() || !fits(v)) continue;
        if (std::any_of(wasInVessels.begin(), wasInVessels.end(), [&](const auto& r) { return r.Get() == coll; }))
            continue;
        engine::Collider2D* first = v->This_Coll();
        // Without a collider the size is zero, so a container that limits a dimension is passed
        // over for an item with any extent in it.
        engine::Vector3 vSize = first ? first->bounds().size() : engine::Vector3{};
        if ((v->limitWidth && vSize.x < minSize.x) || (v->limitHeight && vSize.y < minSize.y)) continue;
        // A ray that starts inside a collider reports distance 0, so this tells containers around
        // the point from those further down. Past the ground line only the former still count.
        bool atPoint = hit.distance < 0.01f;
        if (!groundMet || atPoint) (atPoint ? direct : below).push_back(v);
    }
}

void Goods::DropInGroundLine(engine::Vector2 rayOrigin) {
    if (MyGroundLine* ground = MyGroundLine::Instance()) ground->DropDown(this, {rayOrigin.x, rayOrigin.y, 0});
}

void Goods::OutVessel(bool clearWasVessel) {
    // A fall cut short by a touch must not raise OnFallDown later.
    if (fallDown_Coro) StopCoroutine(fallDown_Coro);
    if (Vessel* vessel = parentVessel.Get()) {
        vessel->GetOutVessel(this);
    } else {
        SetThisSortingOrder(0);
        OutVesselAnim();
    }
    // A touch clears the list, which lets the item be dropped back into the container it just
    // left.
    if (clearWasVessel) wasInVessels.clear();
}

void Goods::OutVesselAnim() {
    moveX_Tween.Kill();
    moveY_Tween.Kill();
    move_Tween.Kill();
    scaleTween.Kill();
    engine::Transform* tf = transform();
    scaleTween = engine::tween::Scale(tf, startScale, 0.2f);
    rotateTween.Kill();
    rotateTween = engine::tween::Rotate(tf, {0, 0, 0}, 0.2f);
}

void Goods::RebuildReset() {
    KillTweens();
    SetCanDrag(true);
    engine::Transform* tf = transform();
    // The parent is set first, since the stored position, rotation and scale are relative to it.
    tf->SetParent(startParent ? startParent->transform() : nullptr, false);
    tf->SetLocalPosition(startPosL);
    tf->SetLocalEulerAngles(startRotate);
    tf->SetLocalScale(startScale);
    SetThisSortingOrder(startSortingOrder);
    // The container is found again from the start place, so a swallowed item
    // never counts as inside the trash.
    parentVessel = nullptr;
}

void Goods::AddWasInVessel(engine::Collider2D* coll) {
    if (coll && std::none_of(wasInVessels.begin(), wasInVessels.end(), [coll](const auto& r) { return r.Get() == coll; }))
        wasInVessels.emplace_back(coll);
}

void Goods::RebuildAndInVessel() {
    engine::LogError("chidongxi");
    // Done before the item goes to the pool as well, so the next use starts with no running tweens
    // and with dragging on.
    RebuildReset();
    if (!canRebuild) {
        SetCanDrag(true);
        if (GameObjectPool* pool = GameObjectPool::Instance()) pool->MyDestory(gameObject());
        return;
    }
    // Zero scale hides the item during the one-second wait, and the respawn animation grows it
    // from there.
    transform()->SetLocalScale({0, 0, 0});
    engine::Ref<Goods> self(this);
    CallBack<> respawn = [self] {
        if (self) self->RebuildFromStartPlace();
    };
    CoroutineUtils::StartCoroutine_z(DelayToInvoke::DelayToInvokeDo(respawn, 1.0f));
}

// Chooses how the item reappears by what now encloses its start place: a plain parent gets only
// the animation, no parent means a drop test, and a container gets the item back if it accepts it.
void Goods::RebuildFromStartPlace() {
    Vessel* vessel = gameObject()->GetComponentInParent<Vessel>();
    parentVessel = vessel;
    engine::LogInfo(std::string("parentVessel: ") + (vessel ? vessel->gameObject()->name() : "null"));
    HitSth* hit = This_HitSth();
    if (!hit) return;
    engine::Ref<Goods> self(this);
    if (!vessel) {
        if (startParent) {
            hit->RebuildAnim(this);
            return;
        }
        // A loose item without a place to settle reappears at the camera's centre and is dropped
        // from there.
        if (!startInVessel) {
            SceneProperty* sp = SceneProperty::Instance();
            if (engine::Camera* cam = sp ? sp->MainCam() : nullptr) {
                engine::Vector3 c = cam->transform()->position();
                transform()->SetPosition({c.x, c.y, -3});
            }
        }
        // The drop test waits until the item has grown, because it measures the collider, which is
        // tiny at zero scale.
        hit->RebuildAnim_JustScale(this, [self] {
            if (self) self->HitVessel();
        });
        return;
    }
    if (vessel->Mytitle == _MyTitleEnum::trash) {
        HitVessel();
    } else if (vessel->CanInVessel(this)) {
        vessel->InVessel_Rebuild(this);
    } else {
        // Refused: a loose item on the ground from now on.
        parentVessel = nullptr;
        if (MyGroundLine* ground = MyGroundLine::Instance()) ground->DropDown(this);
    }
    // Stops motion begun by the placement, since RebuildAnim now drives height and scale itself.
    KillTweens();
    hit->RebuildAnim(this);
    vessel->onGoodsRebuildInVessel.Invoke(this);
}

void Goods::Reset() {
    canMove = true;
    if (auto* box = GetComponent<engine::BoxCollider>()) {
        engine::Vector3 s = box->size();
        // Gives small items a touchable area: 0.3 by 0.8 becomes 0.5 by 0.8, with depth 1.
        box->SetSize({std::max(s.x, 0.5f), std::max(s.y, 0.5f), 1});
    }
    offset = {0, 0.2f, 0};
}

void Goods::KillTweens() {
    rotateTween.Kill();
    scaleTween.Kill();
    moveX_Tween.Kill();
    moveY_Tween.Kill();
    move_Tween.Kill();
}

void Goods::FallDown(float timer) {
    // A coroutine cannot run on an inactive object. The handle is kept so that OutVessel can stop
    // the wait.
    if (!gameObject()->activeInHierarchy()) return;
    engine::Ref<Goods> self(this);
    CallBack<> raise = [self] {
        if (self) self->OnFallDown.Invoke();
    };
    fallDown_Coro = StartCoroutine(DelayToInvoke::DelayToInvokeDo(raise, timer));
}
