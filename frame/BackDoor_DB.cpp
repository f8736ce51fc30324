/*
 * Passes button clicks to an AnimatedDoor and goes back when the door does not use the tap.
 */
#include "frame/BackDoor_DB.h"

void BackDoor_DB::Start() {
    door_.openDoorName = openDoorName;
    door_.Bind(gameObject());
    if (MyCollButton* button = GetComponent<MyCollButton>())
        button->OnMouseClick.Add(this, &BackDoor_DB::OpenDoor);
    else
        engine::LogWarning("BackDoor_DB: no MyCollButton on " + gameObject()->name() +
                           "; it cannot be tapped");
}

void BackDoor_DB::OpenDoor() {
    // Copied again so a name changed after Start still counts.
    door_.openDoorName = openDoorName;
    if (!door_.Tap()) GoBack();
}
