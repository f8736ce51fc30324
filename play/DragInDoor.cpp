/*
 * Sends a character dropped into the door to another location by way of the tray. Landing raises
 * onChildAdded, ThroughDoor marks the character and starts the switch, and after kToTrayDelay
 * ToTray takes it out of the door and puts it in the tray.
 */
#include "play/DragInDoor.h"

#include "characters/CharacterBase.h"
#include "frame/DelayToInvoke.h"
#include "frame/DontDestory.h"
#include "frame/DoorType.h"

void DragInDoor::Start() {
    Vessel::Start();
    engine::Ref<DragInDoor> self(this);
    onChildAdded.AddListener({GetHandle(), "ThroughDoor"}, [self](Goods* g) {
        if (self) self->ThroughDoor(g);
    });
}

bool DragInDoor::CanInVessel(Goods* inGoods) {
    if (!inGoods || !inGoods->GetComponent<CharacterBase>()) return false;
    if (DontDestory* root = DontDestory::Instance(); root && root->isLoadingScene) return false;
    return Vessel::CanInVessel(inGoods);
}

void DragInDoor::ThroughDoor(Goods* inGoods) {
    auto* chara = inGoods ? inGoods->GetComponent<CharacterBase>() : nullptr;
    if (!chara) return;
    DoorType* door = gameObject()->GetComponent<DoorType>();
    // Tested before the character is marked, so a door without a destination leaves it an ordinary
    // occupant.
    if (!door) {
        engine::LogError("DragInDoor " + gameObject()->name() + ": no DoorType, the character stays");
        return;
    }
    chara->isThroughDoor = true;
    if (DontDestory* root = DontDestory::Instance()) root->LoadSceneFakeAsync(door->nextSceneNameType, true);
    engine::Ref<DragInDoor> self(this);
    engine::Ref<Goods> item(inGoods);
    // The delay runs on the door itself, and both Refs are tested because either object may be
    // gone by then.
    StartCoroutine(DelayToInvoke::DelayToInvokeDo(
        [self, item] {
            if (self && item) self->ToTray(item.Get());
        },
        kToTrayDelay));
}

void DragInDoor::ToTray(Goods* inGoods) {
    auto* chara = inGoods->GetComponent<CharacterBase>();
    if (!chara) return;
    // Out of the door first, so the character is free to be pulled out of the row later.
    if (inGoods->parentVessel.Get() == this) GetOutVessel(inGoods);
    inGoods->wasInVessels.clear();
    // Stopped so that no leftover tween keeps scaling or turning the character in the tray.
    inGoods->scaleTween.Kill();
    inGoods->rotateTween.Kill();
    chara->PutInBanShi();
}

void DragInDoor::Reset() {
    putInEase = engine::Ease::Unset;
    Mytitle = _MyTitleEnum::door;
    onlyInclude = true;
}
