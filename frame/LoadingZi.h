// A loading hint picture, chosen at random from the language's list each time
// the object is shown.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

class LoadingZi : public engine::Component {
public:
    std::vector<std::shared_ptr<engine::Sprite>> hint_zh;
    std::vector<std::shared_ptr<engine::Sprite>> hint_en;

    void Awake() override;
    void OnEnable() override;

private:
    engine::Ref<engine::SpriteRenderer> sr_;
};
