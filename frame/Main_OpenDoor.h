// A door drawn with pictures that leads in: the first tap opens it with its
// sound, the second enters the location behind it. It replaces the button's
// start step, so the scene gives it its collider.
#pragma once

#include "frame/DoorLooks.h"
#include "play/MyCollButton.h"

class Main_OpenDoor : public MyCollButton {
public:
    engine::Ref<engine::GameObject> openDoor;
    engine::Ref<engine::GameObject> closeDoor;
    SoundType openDoor_Sound = SoundType::none;

    // Finds its DoorType, takes its location, follows its clicks and LoadSceneDone.
    void Start() override;
    virtual void DoorClick();

private:
    void OnLoadSceneDone(SceneNameType location);
    SpriteDoor door_;
};
