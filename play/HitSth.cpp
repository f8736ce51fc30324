#include "play/HitSth.h"

#include "engine/tween/Tween.h"
#include "play/Goods.h"

bool HitSth::HitCharaVessel(Goods*) { return false; }

engine::GameObject* HitSth::_HitHand_OnDrag(Toys*) { return nullptr; }

void HitSth::_HitVessel_OnDrag(engine::Collider*, _MyTitleEnum) {}

CharaVessel* HitSth::_HitMouth_OnDrag(SpoonItem*) { return nullptr; }

void HitSth::RebuildAnim_JustScale(Goods* goods, CallBack<> onComplete) {
    if (!goods) return;
    engine::Transform* tf = goods->transform();
    tf->SetLocalPosition(tf->localPosition() + engine::Vector3{0, 0.6f, 0});
    goods->scaleTween.Kill();
    goods->scaleTween = engine::tween::Scale(tf, goods->startScale, 0.5f);
    goods->scaleTween.OnComplete([onComplete] {
        if (onComplete) onComplete();
    });
}

void HitSth::RebuildAnim(Goods* goods, CallBack<> onComplete) {
    if (!goods) return;
    engine::Ref<Goods> ref(goods);
    RebuildAnim_JustScale(goods, [ref, onComplete] {
        Goods* g = ref.Get();
        if (!g) return;
        g->moveY_Tween.Kill();
        engine::Transform* tf = g->transform();
        g->moveY_Tween = engine::tween::LocalMoveY(tf, tf->localPosition().y - 0.6f, 0.3f);
        g->moveY_Tween.SetEase(engine::Ease::OutBounce).OnComplete([onComplete] {
            if (onComplete) onComplete();
        });
    });
}
