/*
 * One load event drives this: Start subscribes, and the handler looks the character up by object
 * name under the tray's row.
 */
#include "characters/CharacterPoint_Default.h"

#include "characters/BanShi.h"
#include "characters/CharacterBase.h"
#include "frame/FindHelper.h"
#include "frame/MyEvent.h"

void CharacterPoint_Default::Start() {
    if (MyEvent* hub = MyEvent::Instance()) hub->LoadSceneDone.Add(this, &CharacterPoint_Default::OnLoadSceneDone);
}

void CharacterPoint_Default::OnLoadSceneDone(SceneNameType) {
    // Once only, whatever it finds; destroying ends the subscription.
    if (gameObject()->destroyPending()) return;
    // Each lookup passes null on, so a missing tray, row or character skips the move and still
    // reaches the Destroy below.
    BanShi* tray = BanShi::LiveInstance();
    FitScroll* row = tray ? tray->GetFitScroll() : nullptr;
    engine::Transform* found = row ? FindHelper::FindChild(row->transform(), charaName) : nullptr;
    CharacterBase* chara = found ? found->gameObject()->GetComponent<CharacterBase>() : nullptr;
    if (chara && chara->InBanShi()) chara->PutInScene(transform()->position(), parentVessel.Get());
    engine::object::Destroy(gameObject());
}
