/*
 * Turns the container's add and remove events into sitting down and resetting the limbs. Both
 * listeners go through the virtual CharacterSitDown, so a derived seat can change both by
 * overriding it.
 */
#include "play/Chair.h"

#include "engine/render/SortingGroup.h"
#include "play/IChara.h"
#include "services/MyFlurry.h"

void Chair::Start() {
    Vessel::Start();
    engine::Ref<Chair> self(this);
    onChildAdded.AddListener({GetHandle(), "SitDown"}, [self](Goods* g) {
        if (self) self->CharacterSitDown(g, true);
    });
    onChildRemoved.AddListener({GetHandle(), "StandUp"}, [self](Goods* g) {
        if (self) self->CharacterSitDown(g, false);
    });
}

void Chair::CharacterSitDown(Goods* inGoods, bool isSitDown) {
    IChara* chara = inGoods ? inGoods->GetComponent<IChara>() : nullptr;
    if (!chara) return;
    if (isSitDown) {
        // Logged on each sitting, before the pose changes, and only for the seat whose object has
        // exactly this name.
        if (gameObject()->name() == kDandelionName) MyFlurry::LogEvent(kDandelionEvent);
        chara->SitDown();
    } else {
        chara->ResetLimbsRotate();
    }
}

void Chair::Reset() {
    pointCount = 1;
    onlyInclude = true;
    Mytitle = _MyTitleEnum::chair;
    maxCount = 1;
    if (!gameObject()->GetComponent<engine::SortingGroup>()) gameObject()->AddComponent<engine::SortingGroup>();
}
