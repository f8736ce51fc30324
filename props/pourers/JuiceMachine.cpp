/*
 * The current juice lives in nowJuiceType and nowJuiceInfo and reaches the kettle by two ways. A
 * fruit put in goes through ChangeJuice, which updates the machine's picture and a kettle already
 * standing there; a kettle that arrives later is dressed by the listener set in Start.
 */
#include "props/pourers/JuiceMachine.h"

#include <string>

#include "engine/particles/Particles.h"
#include "frame/FindHelper.h"
#include "frame/GameObjectPool.h"
#include "play/MyGlobal.h"
#include "props/pourers/JuiceFruit.h"
#include "props/pourers/Kettle.h"

void JuiceMachine::Start() {
    Vessel::Start();
    // Applies the preset juice without smoke, before the kettle listener exists.
    ChangeJuice(nowJuiceType, true);
    if (!juiceKettleVessel) return;
    engine::Ref<JuiceMachine> self(this);
    juiceKettleVessel->onChildAddedFin.AddListener({GetHandle(), "JuiceMachine.kettle"}, [self](Goods* kettle) {
        if (self && kettle && self->nowJuiceInfo) self->ChangeJuiceKettle(kettle->gameObject(), *self->nowJuiceInfo);
    });
}

void JuiceMachine::Smoke() {
    MyGlobal* global = MyGlobal::Instance();
    engine::GameObject* smoke = global ? global->Smoke_Food() : nullptr;
    GameObjectPool* pool = GameObjectPool::Instance();
    if (smoke && pool) pool->CreateObject(smoke, transform()->position());
}

void JuiceMachine::HowDoInVessel(Goods* inGoods, engine::Vector3) {
    if (!inGoods) return;
    Smoke();
    inGoods->RebuildAndInVessel();
    // Items without a JuiceFruit are taken in too, but leave the juice as it is.
    if (JuiceFruit* fruit = inGoods->GetComponent<JuiceFruit>()) ChangeJuice(fruit->juiceFruitType, false);
}

void JuiceMachine::ChangeJuice(JuiceFruitType type, bool isInit) {
    if (!isInit) Smoke();
    const JuiceInfo* info = nullptr;
    for (const JuiceInfo& i : juiceInfos)
        if (i.juiceFruitType == type) {
            info = &i;
            break;
        }
    // A type absent from juiceInfos changes nothing, so the machine and kettle keep the previous
    // juice. Of duplicate entries the first counts.
    if (!info) return;
    nowJuiceType = type;
    nowJuiceInfo = *info;
    if (juiceSR) juiceSR->SetSprite(info->mechineJuiceSpr);
    if (!juiceKettleVessel || juiceKettleVessel->itemCount <= 0) return;
    engine::Transform* holder = juiceKettleVessel->transform();
    // Children before index pointCount are passed over: with pointCount 1 the kettle is child 1,
    // and at least two children are needed.
    if (juiceKettleVessel->pointCount < holder->childCount())
        ChangeJuiceKettle(holder->GetChild(juiceKettleVessel->pointCount)->gameObject(), *nowJuiceInfo);
}

void JuiceMachine::ChangeJuiceKettle(engine::GameObject* juiceKettle, const JuiceInfo& juiceInfo) {
    if (!juiceKettle) return;
    if (engine::Transform* look = juiceKettle->transform()->Find("Kettle")) {
        if (auto* sr = look->gameObject()->GetComponent<engine::SpriteRenderer>()) sr->SetSprite(juiceInfo.kettleJuiceSpr);
        if (engine::Transform* drops = FindHelper::FindChild(look, "Waterdrops"))
            if (auto* part = drops->gameObject()->GetComponentInChildren<engine::ParticleSystem>(true))
                part->startColor = juiceInfo.juiceColor;
    }
    // Kept outside the block above, so the kettle's water name changes even when it has no
    // "Kettle" child to recolour.
    if (Kettle* kettle = juiceKettle->GetComponent<Kettle>())
        kettle->waterName = std::string(engine::EnumName(juiceInfo.juiceFruitType));
}
