// A touchable item that can rest in containers: it records where it started,
// lifts itself out of its container when a finger takes it, and on release
// shrinks back and asks the drop resolution where it goes. After a trash can
// swallowed it, it comes back to its start place or goes back to the pool.
#pragma once

#include <memory>
#include <vector>

#include "engine/asset/Registry.h"
#include "engine/core/Core.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Material.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/tween/TweenHandle.h"
#include "play/TouchItem.h"
#include "play/_MyTitleEnum.h"

class Goods;
class HitSth;
class Vessel;

using GoodsEvent = engine::SceneEvent<Goods*>;
using TransformEvent = engine::SceneEvent<engine::Transform*>;

class ISortingOrder {
public:
    virtual ~ISortingOrder() = default;
    virtual int ThisSortingOrder() = 0;
    virtual void SetThisSortingOrder(int order) = 0;
};

// The underwater tint block that water containers set.
class IInWaterGoods {
public:
    virtual ~IInWaterGoods() = default;
    virtual std::shared_ptr<engine::MaterialPropertyBlock> mpb() = 0;
    virtual void SetMpb(std::shared_ptr<engine::MaterialPropertyBlock> block) = 0;
};

class ITf {
public:
    virtual ~ITf() = default;
    virtual engine::Transform* This_Tran() = 0;
};

class Goods : public TouchItem, public ISortingOrder, public IInWaterGoods, public ITf {
public:
    using VesselEvent = engine::SceneEvent<Vessel*>;

    // Cleared just before InitAll runs; spawners wait for it.
    bool isInit = false;
    // A target point of the character tray and characters.
    engine::Vector2 endPos;
    // One tween per motion channel; a new tween on a channel kills the old one first.
    engine::Tween moveY_Tween, moveX_Tween, move_Tween, rotateTween, scaleTween;
    engine::Ref<HitSth> hitSth;
    // The container kinds the item fits; the last is tried first.
    std::vector<_MyTitleEnum> hitTitles;
    // The body-part kinds the item may go to, in list order.
    std::vector<_MyTitleEnum> hitCharaTitles{_MyTitleEnum::characters_hand, _MyTitleEnum::characters_Tou};
    bool canRebuild = false;
    bool canInTrash = false;
    engine::Ref<engine::SortingGroup> this_SG;
    engine::Ref<engine::SpriteRenderer> this_SR;
    // On release, look for a body part or a container; when false it stays where let go.
    bool isUpHitAllVessel = true;
    // Containers entered since a finger last took the item; the drop test skips them.
    std::vector<engine::Ref<engine::Collider2D>> wasInVessels;
    engine::Ref<Vessel> parentVessel;
    // One frame after start the item settles into its container, or is drop-tested.
    bool startInVessel = false;
    engine::SceneEvent<> OnInTrash;
    VesselEvent onInVessel;
    VesselEvent onOutVessel;
    engine::Coroutine fallDown_Coro;
    // Raised 30 % of the way through a fall.
    engine::SceneEvent<> OnFallDown;
    engine::Ref<engine::GameObject> startParent;
    engine::Vector3 startPosL, startRotate, startScale;
    int startSortingOrder = 0;

    // The sorting group's order, else the sprite's; without either it reads 0
    // and writes are dropped.
    int ThisSortingOrder() override;
    void SetThisSortingOrder(int order) override;
    std::shared_ptr<engine::MaterialPropertyBlock> mpb() override { return mpb_; }
    void SetMpb(std::shared_ptr<engine::MaterialPropertyBlock> block) override { mpb_ = std::move(block); }
    engine::Transform* This_Tran() override { return transform(); }

    HitSth* This_HitSth();

    // Finds the sorting group and the sprite.
    void Awake() override;
    void Start() override;
    // Records the start place and wires the item's own listeners; subclasses
    // that override it call it.
    virtual void InitAll();
    virtual void InitHitVessel();
    // The lift, after the item left its container.
    virtual void MouseDown();
    // The release.
    virtual void MouseUp();
    // A body part first, then the containers below.
    virtual void ToHitAllVessel();
    virtual void HitVessel();
    // The drop test from a point; ends in a container or on the ground.
    virtual void HitVessel(engine::Vector2 rayOrigin);
    virtual void DropInGroundLine(engine::Vector2 rayOrigin);
    // The containers of the item's kinds under a drop point, in hit order:
    // those right at it, and those below it down to the ground line. One
    // that limits its width or height is passed over when smaller than minSize.
    void FindVessels(engine::Vector2 origin, engine::Vector3 minSize, std::vector<Vessel*>& direct,
                     std::vector<Vessel*>& below);
    virtual void OutVessel(bool clearWasVessel);
    virtual void OutVesselAnim();
    // The respawn after a trash can swallowed the item, or after eating.
    virtual void RebuildAndInVessel();
    // Back to the start place at once, outside any container.
    virtual void RebuildReset();
    // The authoring preset; the running game never calls it.
    virtual void Reset();

    void KillTweens();
    // Lists a container the drop test is to skip, once.
    void AddWasInVessel(engine::Collider2D* coll);
    // Raises OnFallDown after `timer` seconds, on the item (it ends if the item is switched off).
    void FallDown(float timer);

private:
    std::shared_ptr<engine::MaterialPropertyBlock> mpb_;
    void RebuildFromStartPlace();
};
