// An item that looks half buried in sand until it is first picked up: the
// water containers' mask material cuts it at the sand line, tinted and waved
// below it. The look does not come back.
#pragma once

#include "engine/core/Core.h"
#include "play/Goods.h"

class GoodsInSand : public engine::Component {
public:
    static constexpr const char* kMagnitude = "_Magnitude";
    static constexpr const char* kFrequency = "_Frequency";
    static constexpr const char* kInvWaveLength = "_InvWaveLength";

    // The one on this object when not set.
    engine::Ref<Goods> goods;
    engine::Color maskColor{0, 0, 0, 0};
    // The world y of the sand line.
    float maskY_W = 0;
    float distortionMagnitude = 0.09f;
    float distortionInverseWaveLength = 3.53f;

    void Start() override;
    // The authoring preset: a sand colour.
    void Reset();

    // Every sprite of the item and its children gets the plain sprite material.
    void DigOut();

private:
    bool buried_ = false;
};
