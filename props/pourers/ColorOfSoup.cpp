/*
 * A drag-over raises the lid, and its end or a finished swallow lowers it. InVessel announces the
 * item, pulls it to the target point while shrinking it, and finally invokes OnInTrash. The item's
 * own tween handles are used, so a new movement replaces the one before.
 */
#include "props/pourers/ColorOfSoup.h"

#include "engine/tween/Tween.h"

// Looks the lid up afresh and stores it; the other lid steps use the stored one and do nothing
// while it is null.
engine::GameObject* ColorOfSoup::Lid() {
    engine::Transform* t = transform()->Find("Gaizi");
    gaizi = t ? t->gameObject() : nullptr;
    return gaizi.Get();
}

void ColorOfSoup::MoveLid(float y, float delay) {
    if (!gaizi) return;
    lidTween.Kill();
    lidTween = engine::tween::LocalMoveY(gaizi->transform(), y, kLidTime);
    if (delay > 0) lidTween.SetDelay(delay);
}

void ColorOfSoup::InHitSth_Drag() {
    if (engine::GameObject* lid = Lid(); lid && lid->transform()->localPosition().y != kLidUp) MoveLid(kLidUp, 0);
}

void ColorOfSoup::RemoveHitSth_Drag() {
    if (gaizi && gaizi->transform()->localPosition().y == kLidUp) MoveLid(0, 0);
}

void ColorOfSoup::InVessel(Goods* inGoods, engine::Vector3) {
    if (!inGoods) return;
    onChildAdded.Invoke(inGoods);
    inGoods->AddWasInVessel(This_Coll());

    engine::Transform* tf = inGoods->transform();
    // Without children the pot's own position is the target.
    engine::Transform* point = transform()->childCount() > 0 ? transform()->GetChild(0) : transform();
    const engine::Vector3 at = point->position();
    inGoods->moveY_Tween.Kill();
    inGoods->moveY_Tween = engine::tween::MoveY(tf, at.y, 0.5f);
    inGoods->moveX_Tween.Kill();
    inGoods->moveX_Tween = engine::tween::MoveX(tf, at.x, 0.3f);
    // Off while the item shrinks, and on again before it is handed over.
    if (engine::Collider* own = inGoods->This_Coll()) own->SetEnabled(false);

    engine::Ref<Goods> item(inGoods);
    engine::Ref<ColorOfSoup> self(this);
    inGoods->scaleTween.Kill();
    inGoods->scaleTween = engine::tween::Scale(tf, {0, 0, 0}, 0.5f);
    // The shrink runs from 0.3 s to 0.8 s after the throw, past both moves. The lid then waits 0.5
    // s and is closed at 1.5 s.
    inGoods->scaleTween.SetDelay(0.3f).OnComplete([item, self] {
        if (!item) return;
        if (engine::Collider* own = item->This_Coll()) own->SetEnabled(true);
        item->moveX_Tween.Kill();
        item->moveY_Tween.Kill();
        if (self) self->MoveLid(0, 0.5f);
        item->OnInTrash.Invoke();
    });
}

void ColorOfSoup::Reset() {
    Mytitle = _MyTitleEnum::food;
    pointCount = 1;
    putInEase = engine::Ease::OutCubic;
}
