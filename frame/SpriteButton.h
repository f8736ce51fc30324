// A tap on a sprite; of overlapping sprite buttons only the one drawn on top
// raises MyOnClick.
#pragma once

#include <vector>

#include "engine/asset/Registry.h"
#include "engine/core/Core.h"
#include "engine/render/SpriteRenderer.h"

class SpriteButton : public engine::Component {
public:
    static constexpr int kNoLayer = -10000;

    engine::SceneEvent<> MyOnClick;

    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::SpriteRenderer> sprite_;
    std::vector<engine::Ref<engine::SpriteRenderer>> all_;
    int maxLayer_ = kNoLayer;
};
