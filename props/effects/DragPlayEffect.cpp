/*
 * Silences a particle system at Start and lets it emit between the touch-down and touch-up of its
 * Goods. Start saves the two authored rates, OnTouchDown restores them in two stages and starts
 * the sound, and OnTouchUp zeroes them and stops it. held_ links the stages: the delayed one
 * checks it before acting.
 */
#include "props/effects/DragPlayEffect.h"

#include "engine/data/Enum.h"
#include "frame/AudioManager.h"
#include "frame/CoroutineUtils.h"
#include "frame/DelayToInvoke.h"
#include "play/Goods.h"

void DragPlayEffect::Start() {
    goods = GetComponent<Goods>();
    emission = part;
    if (emission) {
        // Both rates are read before the zeroing below, or the saved values would be 0 and a press
        // would emit nothing.
        playRateOverTime = emission->rateOverTime();
        playRateOverDistance = emission->rateOverDistance();
        emission->SetRateOverTime(0);
        emission->SetRateOverDistance(0);
    }
    if (!goods) return;
    engine::Ref<DragPlayEffect> self(this);
    goods->MyOnTouchDown.AddListener({GetHandle(), "DragPlayEffect.down"}, [self] {
        if (self) self->OnTouchDown();
    });
    goods->MyOnTouchUp.AddListener({GetHandle(), "DragPlayEffect.up"}, [self] {
        if (self) self->OnTouchUp();
    });
}

void DragPlayEffect::OnTouchDown() {
    held_ = true;
    sourceItem = AudioManager::Instance()->PlaySound(playSound, true);
    if (!emission) return;
    emission->SetRateOverTime(playRateOverTime);
    engine::Ref<DragPlayEffect> self(this);
    CallBack<> restore = [self] {
        if (self && self->held_ && self->emission) self->emission->SetRateOverDistance(self->playRateOverDistance);
    };
    CoroutineUtils::StartCoroutine_z(DelayToInvoke::DelayToInvokeFrame(restore, 1));
}

void DragPlayEffect::OnTouchUp() {
    held_ = false;
    if (emission) {
        emission->SetRateOverTime(0);
        emission->SetRateOverDistance(0);
    }
    // A location switch may have freed the channel for another sound meanwhile.
    if (sourceItem && sourceItem->audioname == engine::EnumName(playSound))
        AudioManager::Instance()->StopSound(sourceItem);
    sourceItem = nullptr;
}
