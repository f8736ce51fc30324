// A door drawn with pictures that leads back: the first tap opens it, the
// second goes back.
#pragma once

#include "frame/BackScene.h"
#include "frame/DoorLooks.h"
#include "play/MyCollButton.h"

class BackDoor : public BackScene {
public:
    // May be none: the open and the closed look.
    engine::Ref<engine::GameObject> openDoor;
    engine::Ref<engine::GameObject> closeDoor;
    engine::Ref<MyCollButton> collButton;

    // Finds its button and DoorType, takes its location, follows LoadSceneDone.
    void Start() override;
    void DoorClick();

private:
    void OnLoadSceneDone(SceneNameType location);
    SpriteDoor door_;
};
