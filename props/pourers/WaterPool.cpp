/*
 * Toggles a tap between open and closed, with isOpenWater as the state that Start, OnEnable and
 * OnClick share. Opening runs two tweens in turn, first the water and then the puddle; closing
 * cuts the water at once and lets the puddle shrink. Each click kills both tweens first, so a
 * half-finished opening or closing cannot carry on against the new state.
 */
#include "props/pourers/WaterPool.h"

#include "engine/log/Log.h"
#include "engine/tween/Tween.h"
#include "play/MyCollButton.h"
#include "props/HeldSound.h"

namespace {

void SetScale(const engine::Ref<engine::GameObject>& o, engine::Vector3 s) {
    if (o) o->transform()->SetLocalScale(s);
}

}  // namespace

void WaterPool::Reset() {
    // With fewer children the matching field keeps its value.
    if (transform()->childCount() > 0) water = transform()->GetChild(0)->gameObject();
    if (transform()->childCount() > 1) pool = transform()->GetChild(1)->gameObject();
}

void WaterPool::Start() {
    // The size must be read before the lines below overwrite the scale; it is where the puddle
    // starts growing and where shrinking ends.
    if (pool) startPoolScale = pool->transform()->localScale();
    SetScale(water, isOpenWater ? engine::Vector3{1, 1, 1} : engine::Vector3{1, 0, 1});
    SetScale(pool, isOpenWater ? engine::Vector3{1, 1, 1} : engine::Vector3{0, 0, 0});
    MyCollButton* button = GetComponent<MyCollButton>();
    if (!button) {
        engine::LogWarning("WaterPool " + gameObject()->name() + ": no click button on the object");
        return;
    }
    engine::Ref<WaterPool> self(this);
    button->OnMouseClick.Add({GetHandle(), "WaterPool.click"}, [self] {
        if (self) self->OnClick();
    });
}

void WaterPool::OnEnable() {
    if (!isOpenWater) return;
    // Switched off and on without a location switch, the old loop may still play.
    StopHeldSound(sourceItem, SoundType::waterPool);
    PlayHeldSound(sourceItem, SoundType::waterPool);
}

void WaterPool::OnClick() {
    pool_Tween.Kill();
    water_Tween.Kill();
    isOpenWater = !isOpenWater;
    engine::Ref<WaterPool> self(this);
    if (isOpenWater) {
        PlayHeldSound(sourceItem, SoundType::waterPool);
        if (!water) return;
        water_Tween = engine::tween::ScaleY(water->transform(), 1, kWaterTime);
        // The puddle waits for the water to land. Closing within that 0.5 s kills this tween, and
        // the puddle never starts to grow.
        water_Tween.OnComplete([self] {
            if (!self || !self->pool) return;
            engine::Transform* p = self->pool->transform();
            // Only a vanished puddle is set to its start size. One caught while still shrinking
            // grows on from its present size, without a jump.
            if (p->localScale().SqrMagnitude() < 1e-6f) p->SetLocalScale(self->startPoolScale);
            self->pool_Tween = engine::tween::Scale(p, {1, 1, 1}, kPoolTime);
        });
        return;
    }
    StopHeldSound(sourceItem, SoundType::waterPool);
    SetScale(water, {1, 0, 1});
    if (!pool) return;
    pool_Tween = engine::tween::Scale(pool->transform(), startPoolScale, kPoolTime);
    pool_Tween.OnComplete([self] {
        // Shrinking stops at the start size, so the puddle is then removed by a zero scale, which
        // the next opening recognises.
        if (self && self->pool) self->pool->transform()->SetLocalScale({0, 0, 0});
    });
}
