/*
 * Extends the container's start with two listeners that attach an effect to an added Goods and
 * take it off a removed one; BackScene and BackBan do the same for a character.
 */
#include "props/effects/Effect_MFZ.h"

#include "play/Goods.h"
#include "props/effects/SpawnAt.h"

void Effect_MFZ::Start() {
    Vessel::Start();
    engine::Ref<Effect_MFZ> self(this);
    onChildAdded.AddListener({GetHandle(), "Effect_MFZ.added"}, [self](Goods* g) {
        if (self && g) self->PutEffectOn(g);
    });
    onChildRemoved.AddListener({GetHandle(), "Effect_MFZ.removed"}, [self](Goods* g) {
        if (self && g) self->TakeEffectOff(g);
    });
}

void Effect_MFZ::BackBan(Goods* chara) {
    if (chara) TakeEffectOff(chara);
}

void Effect_MFZ::BackScene(Goods* chara) {
    if (chara) PutEffectOn(chara);
}

void Effect_MFZ::PutEffectOn(Goods* item) {
    engine::GameObject* copy = EffectSpawn::PooledCopy(game, item->transform()->position(), item->transform(), "Effect_MFZ");
    if (!copy) return;
    // Centres the copy on the item, whatever offset the spawn left.
    copy->transform()->SetLocalPosition({0, 0, 0});
    copy->SetActive(true);
}

void Effect_MFZ::TakeEffectOff(Goods* item) {
    // Looks the copy up by name under the item, so one with another name would stay on.
    engine::Transform* copy = item->transform()->Find(kCopyName);
    if (copy && !copy->gameObject()->destroyPending()) engine::object::Destroy(copy->gameObject());
}
