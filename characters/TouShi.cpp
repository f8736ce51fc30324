/*
 * Switches head wear between its held and worn states, treating colliders and sprites as exclusive
 * pairs. EnableColl flips the colliders, then passes the matching look to ChangeHatType, which
 * does nothing until head_SR is known. Awake sets the colliders from the parent chain, before
 * Start finds the sprites.
 */
#include "characters/TouShi.h"

#include "characters/CharaTouVessel.h"
#include "characters/CharacterBase.h"
#include "engine/physics/BoxCollider.h"
#include "frame/AudioManager.h"

engine::Collider* TouShi::PickBox() { return GetComponent<engine::BoxCollider>(); }

void TouShi::SetCanDrag(bool canDrag) {
    if (engine::Collider* box = PickBox()) box->SetEnabled(canDrag);
    // Only switching off touches tou_Coll; switching it on here would leave a held piece with both
    // picking areas active.
    if (!canDrag && tou_Coll) tou_Coll->SetEnabled(false);
}

void TouShi::Awake() {
    Toys::Awake();
    std::vector<engine::Collider*> colls = gameObject()->GetComponents<engine::Collider>();
    // Component order decides: the collider at index 1 is the worn area, whatever its shape.
    tou_Coll = colls.size() > 1 ? colls[1] : nullptr;
    engine::Transform* parent = transform()->parent();
    EnableColl(parent && parent->gameObject()->GetComponentInParent<CharaTouVessel>(true));
}

void TouShi::Start() {
    Toys::Start();
    if (engine::Transform* head = transform()->Find("Head")) head_SR = head->gameObject()->GetComponent<engine::SpriteRenderer>();
    hold_SR = GetComponent<engine::SpriteRenderer>();
}

void TouShi::Reset() {
    Toys::Reset();
    canRebuild = false;
    canInTrash = false;
    engine::Transform* parent = transform()->parent();
    if (!parent || !parent->gameObject()->GetComponentInParent<CharacterBase>(true)) return;
    transform()->SetLocalPosition({0, 0, -0.01f});
    if (!this_SG) this_SG = GetComponent<engine::SortingGroup>();
    if (!this_SR) this_SR = GetComponent<engine::SpriteRenderer>();
    SetThisSortingOrder(30);
    offset = {};
    if (engine::Transform* head = transform()->Find("Head")) head_SR = head->gameObject()->GetComponent<engine::SpriteRenderer>();
    hold_SR = GetComponent<engine::SpriteRenderer>();
    ChangeHatType(HatTypeEnum::InTou);
}

void TouShi::EnableColl(bool isInTou) {
    // Without a worn area the box must stay enabled, or a worn piece could no longer be picked;
    // the sound is skipped too.
    if (tou_Coll) {
        if (engine::Collider* box = PickBox()) box->SetEnabled(!isInTou);
        tou_Coll->SetEnabled(isInTou);
        if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(SoundType::ChangeClothes);
    }
    ChangeHatType(isInTou ? HatTypeEnum::InTou : HatTypeEnum::Hold);
}

void TouShi::ChangeHatType(HatTypeEnum hatType) {
    if (!head_SR || hatType == HatTypeEnum::Nothing) return;
    const bool worn = hatType == HatTypeEnum::InTou;
    head_SR->SetEnabled(worn);
    if (hold_SR) hold_SR->SetEnabled(!worn);
}
