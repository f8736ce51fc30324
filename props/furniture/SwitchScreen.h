// A screen that steps through its pictures on each tap; an empty entry shows
// no picture, and then the optional "eye" object instead.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "play/MyCollButton.h"

class SwitchScreen : public MyCollButton {
public:
    std::vector<std::shared_ptr<engine::Sprite>> screenSprs;
    engine::Ref<engine::SpriteRenderer> screen_SR;
    engine::Ref<engine::GameObject> eye_Obj;
    int nowIndex = 0;

    // Does not run the button's start: the collider comes from the scene.
    void Start() override;
    // The next picture, back to the first after the last.
    void ChangeScreen();

private:
    void Show();
};
