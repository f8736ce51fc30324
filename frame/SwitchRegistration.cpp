#include "frame/SwitchRegistration.h"

#include "engine/asset/Registry.h"
#include "frame/DontDestory.h"
#include "frame/Game.h"
#include "frame/LittleGame.h"
#include "frame/Loading.h"
#include "frame/SceneMusicGlobal.h"
#include "services/LoadingPromoPage.h"

void RegisterFrameSwitch() {
    using engine::RegisterComponent;
    // Scenes and scenarios start a switch with one argument: entering the target,
    // or, for "GoBack", going back to it (None pops the back stack).
    RegisterComponent<DontDestory>("DontDestory")
        .MethodFn<SceneNameType>("LoadSceneFakeAsync",
                                 [](DontDestory& d, SceneNameType next) { d.LoadSceneFakeAsync(next, true); })
        .MethodFn<SceneNameType>("GoBack", [](DontDestory& d, SceneNameType next) { d.LoadSceneFakeAsync(next, false); });
    RegisterComponent<Loading>("Loading")
        .Field("delayTime", &Loading::delayTime)
        .Field("image", &Loading::image)
        .Field("AniNames", &Loading::AniNames)
        .Field("loadingPage", &Loading::loadingPage)
        .Field("isad", &Loading::isad);
    RegisterComponent<Game>("Game");
    RegisterComponent<SceneMusicGlobal>("SceneMusicGlobal")
        .Field("musicSounds", &SceneMusicGlobal::musicSounds)
        .Field("defSoundBg", &SceneMusicGlobal::defSoundBg);
    RegisterComponent<LittleGame>("LittleGame")
        .Field("game_Obj", &LittleGame::game_Obj)
        .Field("thisSceneType", &LittleGame::thisSceneType);
}
