/*
 * Opens doors on a tap and resets sprite doors once a location has loaded. Bind comes first: it
 * finds the host's DoorType and remembers the location active at that moment. Later calls work
 * through the isDoorOpen flag on that DoorType; a SpriteDoor swaps two objects, while an
 * AnimatedDoor fades in an armature animation.
 */
#include "frame/DoorLooks.h"

#include "frame/AudioManager.h"
#include "play/MyGlobal.h"

namespace {

void Show(const engine::Ref<engine::GameObject>& obj, bool show) {
    if (obj) obj->SetActive(show);
}

engine::Ref<DoorType> FindDoorType(engine::GameObject* host) {
    DoorType* type = host->GetComponent<DoorType>();
    if (!type) engine::LogWarning("door " + host->name() + " has no DoorType; a tap only opens it");
    return type;
}

SceneNameType CurrentLocation() {
    MyGlobal* global = MyGlobal::LiveInstance();
    return global ? global->ActiveScene_Enum : SceneNameType::None;
}

}  // namespace

void SpriteDoor::Bind(engine::GameObject* host) {
    doorType = FindDoorType(host);
    location = CurrentLocation();
}

bool SpriteDoor::Tap(SoundType sound) {
    // Done before the open check, so a tap on a door already marked open still makes sure its open
    // picture is visible.
    Show(openDoor, true);
    // Without a DoorType there is no flag to stop at, so each tap plays the sound and returns
    // true.
    if (doorType && doorType->isDoorOpen) return false;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(sound, false);
    Show(closeDoor, false);
    if (doorType) doorType->isDoorOpen = true;
    return true;
}

void SpriteDoor::OnLoadSceneDone(SceneNameType entered) {
    // The flag is reset whichever location was entered; the pictures below change only when it is
    // the door's own.
    if (doorType) doorType->isDoorOpen = doorType->defaultIsOpen;
    if (entered != location) return;
    Show(openDoor, false);
    Show(closeDoor, true);
}

void AnimatedDoor::Bind(engine::GameObject* host) {
    doorType = FindDoorType(host);
    anim = host->GetComponentInChildren<engine::ArmatureComponent>(true);
    if (!anim) engine::LogWarning("door " + host->name() + " has no armature; it opens without animation");
    location = CurrentLocation();
}

bool AnimatedDoor::Tap() {
    if (doorType && doorType->isDoorOpen) return false;
    // A door without an armature skips only this step; it still plays the sound, sets the flag and
    // returns true.
    if (anim) anim->animation().FadeIn(openDoorName, -1, 1);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(SoundType::openDoor, false);
    if (doorType) doorType->isDoorOpen = true;
    return true;
}
