// An animated door that leads back: the first tap plays its opening, later
// taps go back. Once open it stays open for the run.
#pragma once

#include <string>

#include "frame/BackScene.h"
#include "frame/DoorLooks.h"
#include "play/MyCollButton.h"

class BackDoor_DB : public BackScene {
public:
    std::string openDoorName;

    // Finds its button, animation and DoorType and takes its location.
    void Start() override;
    void OpenDoor();

private:
    AnimatedDoor door_;
};
