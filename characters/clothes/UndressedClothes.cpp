/*
 * Turns a drop into a change of outfit. ToHitAllVessel asks HolderInReach for a holder and leaves
 * the drop to the base class when there is none. Otherwise the holder's old outfit is thrown out
 * as a new garment, the holder changes into this one, and this object goes back to the pool, or is
 * switched off without one. InitAll applies clothesName again, so the name has to be set before it
 * for the right sprite to show.
 */
#include "characters/clothes/UndressedClothes.h"

#include <algorithm>

#include "characters/BodyPart.h"
#include "characters/Character.h"
#include "characters/clothes/ClothesLook.h"
#include "characters/clothes/SetClothes.h"
#include "engine/physics/BoxCollider.h"
#include "frame/AudioManager.h"
#include "frame/GameObjectPool.h"
#include "play/HitSth.h"
#include "play/MyGlobal.h"
#include "play/Vessel.h"

namespace {

// Where a garment thrown out of a holder lands: a unit to the side, toward the middle.
constexpr float kThrowOut = 1.0f;
// Where a garment that dressed a holder is parked before it goes back to the pool.
constexpr engine::Vector3 kParked{0, 15, 0};

// A full container the holder rests in, whose drop the thrown-out garment skips.
engine::Collider2D* FullContainerOf(SetClothes* holder) {
    Vessel* v = holder->gameObject()->GetComponentInParent<Vessel>();
    // Only a positive capacity can be full: with maxCount 3, an itemCount of 2 gives null and 3
    // gives the collider, while a maxCount of 0 gives null at any count.
    if (!v || v->maxCount <= 0 || v->itemCount < v->maxCount) return nullptr;
    return v->This_Coll();
}

}  // namespace

void UndressedClothes::Awake() {
    Goods::Awake();
    clothesSR = GetComponent<engine::SpriteRenderer>();
}

void UndressedClothes::OnDisable() {
    // A start scale shorter than about 0.00001 is not restored, as it would shrink the garment to
    // nothing.
    if (startScale.SqrMagnitude() > 1e-10f) transform()->SetLocalScale(startScale);
    KillTweens();
}

void UndressedClothes::SetClothes(const std::string& name) {
    clothesName = name;
    MyGlobal* global = MyGlobal::Instance();
    std::shared_ptr<engine::Sprite> spr = global ? global->GetClothesSpr(name + "_hold") : nullptr;
    if (!spr) engine::LogWarning("UndressedClothes: no sprite " + name + "_hold in the clothes atlas");
    if (clothesSR) clothesSR->SetSprite(spr);
    // Without a sprite the picture has been cleared, but the picking box keeps its earlier centre
    // and size.
    if (!spr) return;
    if (auto* box = dynamic_cast<engine::BoxCollider*>(This_Coll())) {
        const engine::Bounds b = spr->bounds();
        box->SetCenter(b.center);
        box->SetSize({b.size().x, b.size().y, 1});
    }
}

void UndressedClothes::InitAll() {
    Goods::InitAll();
    SetClothes(clothesName);
    // The flag lets only the first InitAll on this object add the listener. The listener reads
    // clothesName at the press, so a later outfit is logged under its own name.
    if (clickLogged_) return;
    clickLogged_ = true;
    engine::Ref<UndressedClothes> self(this);
    MyOnTouchDown.AddListener({GetHandle(), "LogClick"}, [self] {
        if (self) ClothesLook::LogClick(self->clothesName);
    });
}

void UndressedClothes::OnTouchDrag() { ToHitVesselOnDrag(); }

void UndressedClothes::ToHitVesselOnDrag() {
    HitSth* hit = This_HitSth();
    hand_Tf = hit ? hit->HandOrTrashOnDrag(this) : nullptr;
}

::SetClothes* UndressedClothes::HolderInReach() {
    std::vector<::SetClothes*> holders = HitSth::FindAllTypes<::SetClothes>();
    // Ascending z puts the front-most holder first, and equal depths keep the order they were
    // found in. The loop below returns the first holder in reach, even if one further back is
    // nearer.
    std::stable_sort(holders.begin(), holders.end(), [](::SetClothes* a, ::SetClothes* b) {
        return a->transform()->position().z < b->transform()->position().z;
    });
    engine::Collider* box = This_Coll();
    const engine::Vector3 from = box ? box->bounds().center : transform()->position();
    const float reach = HitSth::hitCharaVesselDis.at(_MyTitleEnum::characters_body);
    for (::SetClothes* holder : holders) {
        if (!holder->isActiveAndEnabled() || !holder->canUse || holder->gameObject()->name() == clothesName) continue;
        const engine::Vector3 at = holder->HitPoint();
        const float dx = at.x - from.x, dy = at.y - from.y;
        // Squares are compared to spare the root, and depth is ignored. With a reach of 2, an
        // offset of (1, 1) gives 2 < 4 and is in reach; (2, 0) gives 4 and is not.
        if (dx * dx + dy * dy < reach * reach) return holder;
    }
    return nullptr;
}

void UndressedClothes::ToHitAllVessel() {
    ::SetClothes* holder = HolderInReach();
    if (!holder) {
        Goods::ToHitAllVessel();
        return;
    }
    // The old outfit has to be taken out here, because ChangeClothes below overwrites the holder's
    // name.
    if (!holder->clothesName.empty()) {
        const engine::Vector3 at = holder->transform()->position();
        if (UndressedClothes* old = ClothesLook::TakeGarment(ClothesLook::kFloorClothesKey, at, holder->clothesName)) {
            if (engine::Collider2D* full = FullContainerOf(holder)) old->wasInVessels.emplace_back(full);
            // A holder at x = 3 throws the garment to x = 2, one at x = -3 to x = -2, and one at
            // exactly 0 to x = 1.
            if (HitSth* hit = This_HitSth())
                hit->LastTfReInVessel(old, {at.x > 0 ? at.x - kThrowOut : at.x + kThrowOut, at.y});
        }
    }
    holder->ChangeClothes(clothesName);
    if (Character* chara = holder->GetComponent<Character>()) {
        chara->clothesHitBody = false;
        if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(SoundType::ChangeClothes);
        BodyPart::HappyFace(chara, true);
    }
    // Stopped before parking, so that no running tween carries the garment away from the parked
    // point.
    KillTweens();
    transform()->SetPosition(kParked);
    if (GameObjectPool* pool = GameObjectPool::Instance()) pool->MyDestory(gameObject());
    else gameObject()->SetActive(false);
}
