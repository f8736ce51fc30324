// Particles and a looping sound while the item it sits on is held. The
// rates are zero while it rests; the rate over distance comes back one
// frame after the press, so the lift's jump to the drag depth emits nothing.
#pragma once

#include "engine/particles/Particles.h"
#include "frame/AudioSourceItem.h"
#include "frame/SoundType.h"

class Goods;

class DragPlayEffect : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> part;
    SoundType playSound = SoundType::none;
    engine::Ref<AudioSourceItem> sourceItem;
    // The system whose emission rates are switched; part's own.
    engine::Ref<engine::ParticleSystem> emission;
    float playRateOverTime = 0;
    float playRateOverDistance = 0;
    engine::Ref<Goods> goods;

    void Start() override;

protected:
    virtual void OnTouchDown();
    virtual void OnTouchUp();

private:
    // A release before the delayed restore keeps the rates at zero.
    bool held_ = false;
};
