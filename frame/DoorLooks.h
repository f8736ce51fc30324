// The opening steps shared by the doors. A sprite door is drawn with two
// pictures: open shows the open one and hides the closed one; every location
// entry returns it to its default state, and entering the door's own location
// shows it closed again. An animated door plays its opening once and stays
// open for the run.
#pragma once

#include <string>

#include "engine/core/Core.h"
#include "engine/media/ArmatureComponent.h"
#include "frame/DoorType.h"
#include "frame/SceneNameType.h"
#include "frame/SoundType.h"

struct SpriteDoor {
    engine::Ref<engine::GameObject> openDoor;
    engine::Ref<engine::GameObject> closeDoor;
    engine::Ref<DoorType> doorType;
    // The location that was current when the door started: its own.
    SceneNameType location = SceneNameType::None;

    // Finds the DoorType on `host` and takes the current location.
    void Bind(engine::GameObject* host);
    // The first tap: opens with `sound`. Returns false when the door was
    // already open, after showing the open picture; the caller goes through.
    bool Tap(SoundType sound);
    void OnLoadSceneDone(SceneNameType entered);
};

struct AnimatedDoor {
    std::string openDoorName;
    engine::Ref<engine::ArmatureComponent> anim;
    engine::Ref<DoorType> doorType;
    SceneNameType location = SceneNameType::None;

    // Finds the DoorType on `host`, the animation among its children and the current location.
    void Bind(engine::GameObject* host);
    // The first tap plays the opening and returns true; later taps return false.
    bool Tap();
};
