/*
 * Opens a lid for hovering items and swallows those dropped in. The hover calls move the lid
 * between its closed height and kLidLift above it, while HowDoInVessel() throws the item in,
 * shrinks it and closes the lid. Both go through MoveLid(), which keeps a single lid tween.
 * Start() has to run first, as the moves are measured from the closed height it records.
 */
#include "play/Trash.h"

#include <cmath>

#include "engine/tween/Tween.h"
#include "frame/AudioManager.h"

namespace {

constexpr float kRise = 0.3f;

}  // namespace

void Trash::Start() {
    Vessel::Start();
    if (!gaizi)
        if (engine::Transform* lid = transform()->Find("Gaizi")) gaizi = lid->gameObject();
    if (gaizi) gaiziStartLPosY = gaizi->transform()->localPosition().y;
}

void Trash::MoveLid(float y, float delay) {
    lidTween.Kill();
    lidTween = engine::tween::LocalMoveY(gaizi->transform(), y, kLidTime);
    if (delay > 0) lidTween.SetDelay(delay);
}

void Trash::InHitSth_Drag() {
    // With a closed height of 1 the target is 1.3; a lid already there is not started again.
    if (gaizi && gaizi->transform()->localPosition().y != gaiziStartLPosY + kLidLift) MoveLid(gaiziStartLPosY + kLidLift, 0);
}

void Trash::RemoveHitSth_Drag() {
    // A lid still on its way up keeps going; the swallow closes it later.
    if (gaizi && gaizi->transform()->localPosition().y == gaiziStartLPosY + kLidLift) MoveLid(gaiziStartLPosY, 0);
}

void Trash::HowDoInVessel(Goods* inGoods, engine::Vector3) {
    if (!inGoods) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(SoundType::PutInTrash);
    inGoods->AddWasInVessel(This_Coll());

    engine::Transform* tf = inGoods->transform();
    engine::Transform* point = transform()->childCount() > 0 ? transform()->GetChild(0) : transform();
    const engine::Vector3 at = point->position();
    engine::Ref<Goods> item(inGoods);
    inGoods->moveY_Tween.Kill();
    inGoods->moveY_Tween = engine::tween::MoveY(tf, at.y + kRise, 0.3f);
    inGoods->moveY_Tween.OnComplete([item, at] {
        if (!item) return;
        item->moveY_Tween = engine::tween::MoveY(item->transform(), at.y, 0.2f);
        item->moveY_Tween.SetEase(engine::Ease::InQuad);
    });
    inGoods->moveX_Tween.Kill();
    inGoods->moveX_Tween = engine::tween::MoveX(tf, at.x, 0.5f);
    inGoods->SetCanDrag(false);

    engine::Ref<Trash> self(this);
    inGoods->scaleTween.Kill();
    inGoods->scaleTween = engine::tween::Scale(tf, {0, 0, 0}, 0.5f);
    // The item rises for 0.3 seconds and falls for 0.2, while the shrink waits 0.3 and lasts 0.5.
    // So OnInTrash comes about 0.8 seconds after the drop, and the lid closes from about 1.3 to
    // 1.5.
    inGoods->scaleTween.SetDelay(0.3f).OnComplete([item, self] {
        if (!item) return;
        item->moveX_Tween.Kill();
        item->moveY_Tween.Kill();
        if (self && self->gaizi) self->MoveLid(self->gaiziStartLPosY, 0.5f);
        item->OnInTrash.Invoke();
    });
}

void Trash::Reset() {
    Mytitle = _MyTitleEnum::trash;
    pointCount = 1;
    putInEase = engine::Ease::OutCubic;
    onlyInclude = true;
}
