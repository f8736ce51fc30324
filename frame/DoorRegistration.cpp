/*
 * Ties component type names and field names, as text, to the C++ classes and members they stand
 * for, so that asset data can create the components and fill them in. Each chain gives the type
 * name, then its base if one is declared, then its fields. The strings are the contract with the
 * assets: renaming a member in C++ leaves them valid, while changing a string breaks the match
 * with data that uses the old one.
 */
#include "frame/DoorRegistration.h"

#include "engine/asset/Registry.h"
#include "frame/BackDoor.h"
#include "frame/BackDoor_DB.h"
#include "frame/BackScene.h"
#include "frame/DoorType.h"
#include "frame/Main_LoadScene.h"
#include "frame/Main_OpenDoor.h"
#include "frame/Main_OpenDoor_DB.h"
#include "frame/Select_Clouds.h"
#include "frame/Select_Door.h"
#include "frame/Select_RateUs.h"
#include "frame/StartGame.h"
#include "frame/demoGame.h"

// After RegisterPlayCore: the buttons build on MyCollButton.
void RegisterFrameDoors() {
    using engine::RegisterComponent;
    // The current state and the default state are separate entries, so data can set one without
    // the other.
    RegisterComponent<DoorType>("DoorType")
        .Field("nextSceneNameType", &DoorType::nextSceneNameType)
        .Field("isDoorOpen", &DoorType::isDoorOpen)
        .Field("defaultIsOpen", &DoorType::defaultIsOpen);
    RegisterComponent<BackScene>("BackScene").Field("backSceneName", &BackScene::backSceneName);
    // Lists just the two fields BackDoor adds; backSceneName comes through the base, which is
    // registered just above.
    RegisterComponent<BackDoor>("BackDoor")
        .Base<BackScene>()
        .Field("openDoor", &BackDoor::openDoor)
        .Field("closeDoor", &BackDoor::closeDoor);
    RegisterComponent<BackDoor_DB>("BackDoor_DB")
        .Base<BackScene>()
        .Field("openDoorName", &BackDoor_DB::openDoorName);
    RegisterComponent<Main_OpenDoor>("Main_OpenDoor")
        .Base<MyCollButton>()
        .Field("openDoor", &Main_OpenDoor::openDoor)
        .Field("closeDoor", &Main_OpenDoor::closeDoor)
        .Field("openDoor_Sound", &Main_OpenDoor::openDoor_Sound);
    RegisterComponent<Main_OpenDoor_DB>("Main_OpenDoor_DB")
        .Field("openDoorName", &Main_OpenDoor_DB::openDoorName);
    RegisterComponent<Main_LoadScene>("Main_LoadScene")
        .Field("targetSceneName", &Main_LoadScene::targetSceneName);
    RegisterComponent<demoGame>("demoGame").Field("nextSceneName", &demoGame::nextSceneName);
    RegisterComponent<StartGame>("StartGame")
        .Field("startBtn", &StartGame::startBtn)
        .Field("backSceneName", &StartGame::backSceneName);
    RegisterComponent<Select_Door>("Select_Door")
        .Base<MyCollButton>()
        .Field("nextSceneName", &Select_Door::nextSceneName);
    RegisterComponent<Select_RateUs>("Select_RateUs").Base<MyCollButton>();
    RegisterComponent<Select_Clouds>("Select_Clouds");
}
