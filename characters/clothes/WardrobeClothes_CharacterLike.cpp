/*
 * Dresses a body-shaped stand through its holder's hooks and moves the outfit into a loose garment
 * on a press. Awake must bind the hooks before Start sends the scene's outfit name through
 * ChangeClothes. Press takes a garment at a hidden point and gives HandOut a callback that brings
 * it to the stand and undresses the holder.
 */
#include "characters/clothes/WardrobeClothes_CharacterLike.h"

#include "characters/clothes/ClothesLook.h"
#include "play/MyGlobal.h"

namespace {

// Where the garment waits, out of sight, until it has initialised.
constexpr engine::Vector3 kParked{0, -500, 0};

}  // namespace

void WardrobeClothes_CharacterLike::Awake() {
    BindStand();
    engine::Ref<WardrobeClothes_CharacterLike> self(this);
    setclothes->undressClothes = [self] {
        if (!self) return;
        self->haveClothes = false;
        ClothesLook::Undress(self->transform());
        self->canTouch = false;
    };
    setclothes->changeClothes = [self](const std::string& name) {
        if (!self || !self->setclothes) return;
        // ChangeClothes has already run the undress hook, so when Dress fails the stand simply
        // stays untouchable.
        if (!ClothesLook::Dress(self->transform(), *self->setclothes, name)) return;
        self->canTouch = true;
    };
}

void WardrobeClothes_CharacterLike::Start() {
    if (setclothes) setclothes->ChangeClothes(setclothes->clothesName);
}

void WardrobeClothes_CharacterLike::SetCanDrag(bool canDrag) {
    canTouch = canDrag;
    if (setclothes) setclothes->canUse = canDrag;
}

void WardrobeClothes_CharacterLike::Press() {
    const std::string name = setclothes ? setclothes->clothesName : std::string();
    haveClothes = !name.empty();
    if (!haveClothes) return;
    ClothesLook::LogClick(name);
    MyGlobal* global = MyGlobal::Instance();
    const std::string key = global && global->floorClothes ? global->floorClothes->name() : ClothesLook::kFloorClothesKey;
    UndressedClothes* garment = ClothesLook::TakeGarment(key, kParked, name);
    undressClothes = garment;
    if (!garment) return;
    InvokeCallBack(onChangeClose, std::string());
    engine::Ref<WardrobeClothes_CharacterLike> self(this);
    engine::Ref<UndressedClothes> made(garment);
    // Both objects are held as Refs and tested, since either may be gone when the callback runs.
    HandOut(garment, [self, made] {
        if (!self || !made) return;
        made->transform()->SetPosition(self->transform()->position());
        // Undressing waits until the garment is in place, so the stand keeps its look up to that
        // moment.
        if (self->setclothes) self->setclothes->UndressClothes();
    });
}

void WardrobeClothes_CharacterLike::Release() {
    if (haveClothes) ClothesStand::Release();
}
