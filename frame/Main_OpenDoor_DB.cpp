/*
 * Passes touch clicks to an AnimatedDoor and requests the next location when the door does not use
 * up the tap.
 */
#include "frame/Main_OpenDoor_DB.h"

#include "frame/DontDestory.h"

void Main_OpenDoor_DB::Start() {
    TouchItem::Start();
    door_.openDoorName = openDoorName;
    door_.Bind(gameObject());
    MyOnTouchClick.AddListener(this, &Main_OpenDoor_DB::OpenDoor);
}

void Main_OpenDoor_DB::OpenDoor() {
    // Copied again on each tap, so a name changed after Start reaches the door.
    door_.openDoorName = openDoorName;
    if (door_.Tap() || !door_.doorType) return;
    if (DontDestory* root = DontDestory::Instance())
        root->LoadSceneFakeAsync(door_.doorType->nextSceneNameType, true);
}
