// A grill: food on it smokes, and a sizzle loops while any food is on it.
#pragma once

#include "frame/AudioSourceItem.h"
#include "frame/SoundType.h"
#include "play/Vessel.h"

class BarbecueVessel : public Vessel {
public:
    SoundType soundType = SoundType::none;

    void Start() override;
    void Reset();

    void FoodIn(Goods* inGoods);
    void FoodOut(Goods* outGoods);

private:
    engine::Ref<AudioSourceItem> sourceItem;
};
