// A stand that hands loose garments out (the rack, the mannequin): the
// garment made by the last press goes to the pressing finger once it has
// initialised, or drops where it is when that finger is already up.
#pragma once

#include "characters/clothes/SetClothes.h"
#include "characters/clothes/UndressedClothes.h"
#include "frame/CallBack.h"
#include "play/TouchItem.h"

class ClothesStand : public TouchItem {
public:
    engine::Ref<SetClothes> setclothes;
    // Raised after the stand's outfit changed; nothing in the game binds it.
    CallBack<std::string> onChangeClose;
    // The loose garment the last press made.
    engine::Ref<UndressedClothes> undressClothes;

    // True from a press until its garment was handed over or dropped.
    bool HandOutPending() const { return handOutPending_; }

protected:
    // The own holder (added when missing), its hit point "Body/HitBodyPoint"
    // and the press and release listeners.
    void BindStand();
    virtual void Press() {}
    // The garment's own release only when it has initialised, no finger holds
    // it and no hand-out is pending: otherwise its touch-up or the hand-out
    // drops it, and releasing it here as well would drop it twice.
    virtual void Release();
    // Once the garment has initialised: beforeDrop, then the drop from where
    // it is when the stand's finger is up, else the finger goes to it.
    void HandOut(UndressedClothes* garment, CallBack<> beforeDrop = {});

private:
    bool handOutPending_ = false;
};
