// A hub door: pressing shrinks its parent, releasing restores it, a click
// enters the location behind it at once.
#pragma once

#include "engine/tween/Tween.h"
#include "frame/SceneNameType.h"
#include "play/MyCollButton.h"

class Select_Door : public MyCollButton {
public:
    static constexpr int kHubLayer = 6;

    SceneNameType nextSceneName = SceneNameType::None;
    // The local scale the parent had when the door started.
    engine::Vector3 parentScale{1, 1, 1};

    // The button's start step, then the press feedback, the click and the hub layer.
    void Start() override;
    void MouseClick();

private:
    void OnDown();
    void OnUp();
    engine::Transform* Parent() const;
    engine::Tween scaleTween_;
};

// Puts the object and everything under it on the engine layer.
void SetLayerRecursively(engine::GameObject* root, int layer);
