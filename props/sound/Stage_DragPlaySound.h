// A stage instrument: while a character holds it, its track sits on top of
// the location's music stack. Every location switch takes the track off;
// the closing of the loading screen puts it back when it is still held.
#pragma once

#include "engine/core/Core.h"
#include "frame/SceneNameType.h"
#include "frame/SoundType.h"

class Goods;
class Vessel;

class Stage_DragPlaySound : public engine::Component {
public:
    engine::Ref<Goods> thisGoods;
    SoundType soundType = SoundType::none;
    // Shown while its track plays.
    engine::Ref<engine::GameObject> effect;

    void Start() override;
    void OnDestroy() override;

    void InVessel(Vessel* parentVessel);
    void OutVessel(Vessel* parentVessel);
    void StartLoading();
    void CloseLoading(SceneNameType sceneType);

private:
    void Push();
    void Pop();
};
