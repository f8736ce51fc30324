// An animated door that leads in, tapped as a touch item: the first tap plays
// its opening, later taps enter the location behind it.
#pragma once

#include <string>

#include "frame/DoorLooks.h"
#include "play/TouchItem.h"

class Main_OpenDoor_DB : public TouchItem {
public:
    std::string openDoorName;

    // Finds its animation and DoorType, takes its location, follows its clicks.
    void Start() override;
    virtual void OpenDoor();

private:
    AnimatedDoor door_;
};
