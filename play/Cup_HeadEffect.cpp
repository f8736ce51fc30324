/*
 * Extends the drag step of the cup: when a mouth drinks, the character owning that mouth is passed
 * to ShowOnHeadLater, which schedules the effect. The hover still runs on each step, as in the
 * base.
 */
#include "play/Cup_HeadEffect.h"

#include "characters/Character.h"
#include "frame/CoroutineUtils.h"
#include "frame/DelayToInvoke.h"
#include "frame/FindHelper.h"
#include "frame/GameObjectPool.h"
#include "play/CharaVessel.h"

void Cup_HeadEffect::ToHitVesselOnDrag() {
    CharaVessel* mouth = DrinkOnDrag();
    HandOrTrashOnDrag();
    Character* drinker = mouth ? mouth->gameObject()->GetComponentInParent<Character>() : nullptr;
    if (!drinker) return;
    ShowOnHeadLater(drinker, effect);
}

void Cup_HeadEffect::ShowOnHeadLater(Character* drinker, const engine::Ref<engine::GameObject>& effectTmpl) {
    // The callback holds its own Refs and tests them when it runs, since the character or the
    // template may be gone after the delay.
    engine::Ref<Character> chara(drinker);
    engine::Ref<engine::GameObject> tmpl = effectTmpl;
    CallBack<> show = [chara, tmpl] {
        engine::Transform* head = chara ? FindHelper::FindChild(chara->transform(), "Head") : nullptr;
        GameObjectPool* pool = GameObjectPool::Instance();
        if (!head || !tmpl || !pool) return;
        engine::GameObject* copy =
            pool->CreateObject(tmpl.Get(), head->position() - engine::Vector3{0, kBelowHead, 0}, head);
        if (!copy) return;
        // Gives the pooled copy the template's plain name.
        copy->SetName(tmpl->name());
        copy->transform()->SetSiblingIndex(2);
    };
    CoroutineUtils::StartCoroutine_z(DelayToInvoke::DelayToInvokeDo(show, kEffectDelay));
}
