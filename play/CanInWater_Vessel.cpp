/*
 * Gives held items the carrier's water material while a WaterVessel is among the parents, and the
 * default sprite material when they leave. The add and remove events drive this, and BackBan and
 * BackScene repeat the same two steps for a character.
 */
#include "play/CanInWater_Vessel.h"

#include "engine/render/SpriteRenderer.h"
#include "play/WaterVessel.h"

void CanInWater_Vessel::Start() {
    Vessel::Start();
    engine::Transform* up = transform()->parent();
    // The search starts at the parent, so a Goods on this object is not taken for the carrier;
    // without a parent nothing is tinted.
    parentGoods = up ? up->gameObject()->GetComponentInParent<Goods>() : nullptr;
    engine::Ref<CanInWater_Vessel> self(this);
    onChildAdded.AddListener({GetHandle(), "CopyCarrierTint"}, [self](Goods* g) {
        if (self) self->CopyCarrierTint(g);
    });
    onChildRemoved.AddListener({GetHandle(), "Untint"}, [](Goods* g) { Untint(g); });
}

void CanInWater_Vessel::CopyCarrierTint(Goods* item) {
    if (!item || !parentGoods || !parentGoods->mpb() || !gameObject()->GetComponentInParent<WaterVessel>()) return;
    WaterVessel::SetWaterMat(item, parentGoods->mpb());
}

void CanInWater_Vessel::Untint(Goods* item) {
    if (!item) return;
    // Only the material: the override sets stay as they are.
    for (engine::SpriteRenderer* sr : item->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>())
        sr->SetSharedMaterial(WaterVessel::SpriteDefaultMat());
}

void CanInWater_Vessel::BackBan(Goods* chara) { Untint(chara); }

void CanInWater_Vessel::BackScene(Goods* chara) { CopyCarrierTint(chara); }
