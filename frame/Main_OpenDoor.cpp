/*
 * Hands its two door objects to a SpriteDoor, which gets each click first and decides whether a
 * load may follow.
 */
#include "frame/Main_OpenDoor.h"

#include "frame/DontDestory.h"
#include "frame/MyEvent.h"

void Main_OpenDoor::Start() {
    door_.openDoor = openDoor;
    door_.closeDoor = closeDoor;
    door_.Bind(gameObject());
    OnMouseClick.Add(this, &Main_OpenDoor::DoorClick);
    if (MyEvent* hub = MyEvent::Instance()) hub->LoadSceneDone.Add(this, &Main_OpenDoor::OnLoadSceneDone);
}

void Main_OpenDoor::DoorClick() {
    // A true result from Tap uses up the click; without a doorType there is no destination to
    // read.
    if (door_.Tap(openDoor_Sound) || !door_.doorType) return;
    if (DontDestory* root = DontDestory::Instance())
        root->LoadSceneFakeAsync(door_.doorType->nextSceneNameType, true);
}

void Main_OpenDoor::OnLoadSceneDone(SceneNameType location) { door_.OnLoadSceneDone(location); }
