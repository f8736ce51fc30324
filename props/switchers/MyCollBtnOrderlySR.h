// Steps the picture of the object's first child through a list on every tap
// of the button on the object, in order with wrap-around or at random.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/SpriteRenderer.h"
#include "play/MyCollButton.h"

class MyCollBtnOrderlySR : public engine::Component {
public:
    engine::Ref<MyCollButton> collButton;
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    bool isRandom = false;
    // The picture shown.
    int step = 0;

    void Start() override;
    virtual void OnClick();
};
