/*
 * Binds the holder's hooks to the rack's hanging sprite and turns a press into a new loose
 * garment. Press only reads the holder's outfit name, so the next press finds the same outfit
 * again.
 */
#include "characters/clothes/WardrobeClothes.h"

#include "characters/clothes/ClothesLook.h"
#include "play/MyGlobal.h"

void WardrobeClothes::Awake() {
    BindStand();
    clothes_SR = GetComponent<engine::SpriteRenderer>();
    engine::Ref<WardrobeClothes> self(this);
    setclothes->undressClothes = [self] {
        if (self && self->clothes_SR) self->clothes_SR->SetSprite(nullptr);
    };
    setclothes->changeClothes = [self](const std::string& name) {
        if (!self || name.empty()) return;
        MyGlobal* global = MyGlobal::Instance();
        if (self->clothes_SR) self->clothes_SR->SetSprite(global ? global->GetClothesSpr(name + "_jia") : nullptr);
        InvokeCallBack(self->onChangeClose, name);
    };
}

void WardrobeClothes::Press() {
    const std::string name = setclothes ? setclothes->clothesName : std::string();
    if (name.empty()) return;
    UndressedClothes* garment = ClothesLook::TakeGarment(ClothesLook::kFloorClothesKey, transform()->position(), name);
    // Stored even when null, so the garment of an earlier press does not linger here after a
    // failed take.
    undressClothes = garment;
    if (garment) HandOut(garment);
}
