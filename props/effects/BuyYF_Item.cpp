/*
 * Hooks a toy at Start: a delayed call resets it, and its touch-down event hides effectObj.
 * Without a Toys component neither is set up.
 */
#include "props/effects/BuyYF_Item.h"

#include "frame/CoroutineUtils.h"
#include "frame/DelayToInvoke.h"
#include "play/Toys.h"

void BuyYF_Item::Start() {
    mytoys = GetComponent<Toys>();
    if (!mytoys) return;
    engine::Ref<Toys> toy = mytoys;
    // Holds the toy alone, so the reset does not depend on this component still existing.
    CallBack<> reset = [toy] {
        if (toy) toy->Reset();
    };
    CoroutineUtils::StartCoroutine_z(DelayToInvoke::DelayToInvokeDo(reset, kResetDelay));
    engine::Ref<BuyYF_Item> self(this);
    mytoys->MyOnTouchDown.AddListener({GetHandle(), "BuyYF_Item"}, [self] {
        if (self) self->OnTouchDown();
    });
}

void BuyYF_Item::OnTouchDown() {
    if (effectObj) effectObj->SetActive(false);
}
