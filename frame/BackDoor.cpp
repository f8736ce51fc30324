/*
 * Connects button clicks and the scene-loaded event to a SpriteDoor, which decides whether a tap
 * is used up by the door or passed on as going back.
 */
#include "frame/BackDoor.h"

#include "frame/MyEvent.h"

void BackDoor::Start() {
    // Both looks are handed over before Bind.
    door_.openDoor = openDoor;
    door_.closeDoor = closeDoor;
    door_.Bind(gameObject());
    collButton = GetComponent<MyCollButton>();
    if (collButton)
        collButton->OnMouseClick.Add(this, &BackDoor::DoorClick);
    else
        engine::LogWarning("BackDoor: no MyCollButton on " + gameObject()->name() + "; it cannot be tapped");
    if (MyEvent* hub = MyEvent::Instance()) hub->LoadSceneDone.Add(this, &BackDoor::OnLoadSceneDone);
}

void BackDoor::DoorClick() {
    if (!door_.Tap(SoundType::openDoor)) GoBack();
}

void BackDoor::OnLoadSceneDone(SceneNameType location) { door_.OnLoadSceneDone(location); }
