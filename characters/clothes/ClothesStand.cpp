/*
 * Connects touches on a stand to the loose garments it hands out. BindStand wires the touch events
 * to Press and Release, and HandOut starts a coroutine that waits for the garment to initialise
 * before dropping it or giving it the finger. Until then handOutPending_ keeps Release from
 * dropping the same garment.
 */
#include "characters/clothes/ClothesStand.h"

#include "frame/CoroutineUtils.h"
#include "frame/DelayToInvoke.h"
#include "play/TouchFrame.h"

void ClothesStand::BindStand() {
    setclothes = GetComponent<SetClothes>();
    if (!setclothes) {
        engine::LogWarning(gameObject()->name() + ": no clothes holder; one is added");
        setclothes = gameObject()->AddComponent<SetClothes>();
    }
    if (engine::Transform* point = transform()->Find("Body/HitBodyPoint")) setclothes->forHitPoint = point->gameObject();
    // The listeners hold a Ref and test it, so an event that arrives after the stand is gone does
    // nothing.
    engine::Ref<ClothesStand> self(this);
    const engine::Handle owner = GetHandle();
    MyOnTouchDown.AddListener({owner, "Press"}, [self] {
        if (self) self->Press();
    });
    MyOnTouchUp.AddListener({owner, "Release"}, [self] {
        if (self) self->Release();
    });
}

void ClothesStand::Release() {
    UndressedClothes* garment = undressClothes.Get();
    if (!garment || handOutPending_ || !garment->isInit || garment->FingerID >= 0) return;
    garment->MouseUp();
}

void ClothesStand::HandOut(UndressedClothes* garment, CallBack<> beforeDrop) {
    handOutPending_ = true;
    engine::Ref<ClothesStand> self(this);
    engine::Ref<UndressedClothes> made(garment);
    CallBack<> handOver = [self, made, beforeDrop] {
        if (!self) return;
        // An earlier press's garment still goes its way; only the latest is pending.
        if (made.Get() == self->undressClothes.Get()) self->handOutPending_ = false;
        // The garment may have been destroyed or deactivated during the wait; it is then neither
        // dropped nor given a finger, and beforeDrop is not called.
        if (!made || !made->gameObject()->activeInHierarchy()) return;
        InvokeCallBack(beforeDrop);
        if (self->FingerID < 0) {
            made->HitVessel();
            return;
        }
        if (TouchFrame* touch = TouchFrame::Instance()) {
            // The garment is given the finger first, while the stand still holds the id, and only
            // then is the stand released from it.
            touch->AddTouchItem_Down(made.Get(), self->FingerID);
            touch->RemoveTouchItem_Up(self.Get());
        }
    };
    // A destroyed garment counts as ready; otherwise the wait for its isInit would never end.
    std::function<bool()> ready = [made] { return !made || made->isInit; };
    CoroutineUtils::StartCoroutine_z(DelayToInvoke::DelayToInvokeUntil(handOver, ready));
}
