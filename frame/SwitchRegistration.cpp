/*
 * Registers the components of location switching, popups and location music, then exposes
 * operations and readable state of DontDestory, Game and SceneMusicGlobal. The first half names
 * fields and methods for scenes; the second works on one instance of a class, reached through
 * ExposeSingleton or SceneMusicGlobal::Instance. In both halves the one-argument
 * "LoadSceneFakeAsync" and "GoBack" call the same method and differ only in its flag, true for
 * entering and false for going back.
 */
#include "frame/SwitchRegistration.h"

#include "engine/asset/Registry.h"
#include "frame/DontDestory.h"
#include "frame/ExposeSingleton.h"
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
    // No fields to set; what Game offers comes through ShowHideObj below.
    RegisterComponent<Game>("Game");
    RegisterComponent<SceneMusicGlobal>("SceneMusicGlobal")
        .Field("musicSounds", &SceneMusicGlobal::musicSounds)
        .Field("defSoundBg", &SceneMusicGlobal::defSoundBg);
    RegisterComponent<LittleGame>("LittleGame")
        .Field("game_Obj", &LittleGame::game_Obj)
        .Field("thisSceneType", &LittleGame::thisSceneType);

    using D = DontDestory;
    // LoadSceneFakeAsync is listed twice: with only a target the flag is true, and the second
    // entry takes the method's own arguments, flag included. isDay is static, so its reader
    // ignores the instance.
    ExposeSingleton<DontDestory>("DontDestory")
        .Op("LoadSceneFakeAsync", [](D& d, SceneNameType next) { d.LoadSceneFakeAsync(next, true); })
        .Op("LoadSceneFakeAsync", &D::LoadSceneFakeAsync)
        .Op("GoBack", [](D& d, SceneNameType next) { d.LoadSceneFakeAsync(next, false); })
        .Op("EnableScene", &D::EnableScene)
        .Op("DisableAllScene", &D::DisableAllScene)
        .Op("ShowLoading", &D::ShowLoading)
        .Op("FlushGetMyData", &D::FlushGetMyData)
        .Readable("lastSceneName", &D::lastSceneName)
        .Readable("nextSceneName", &D::nextSceneName)
        .Readable("sceneNameLayer", &D::sceneNameLayer)
        .ReadableFn("sceneCamPos", [](D& d) {
            // Starting from an object makes an empty map read as an empty object and not as null.
            // Keys are the enum names, as JSON keys must be strings.
            engine::Json out = engine::Json::object();
            for (const auto& [scene, x] : d.sceneCamPos) out[std::string(engine::EnumName(scene))] = engine::TraceFloat(x);
            return out;
        })
        .ReadableFn("getMyDataPending", [](D& d) { return d.GetMyDataPending(); })
        .ReadableFn("isDay", [](D&) { return D::isDay; });
    // The third argument of ShowHideObj is passed empty in both entries; the second one accepts an
    // explicit null in its place, so both call forms work alike.
    ExposeSingleton<Game>("Game")
        .Op("ShowHideObj", [](Game& g, engine::GameObject* panel, bool isShow) { g.ShowHideObj(panel, isShow, {}); })
        .Op("ShowHideObj", [](Game& g, engine::GameObject* panel, bool isShow, std::nullptr_t) {
            g.ShowHideObj(panel, isShow, {});
        });
    // Not a created singleton: the stored or first active one, the current location's.
    engine::ExposeOperations<SceneMusicGlobal>("SceneMusicGlobal")
        .Singleton([] { return SceneMusicGlobal::Instance(); }, [] { return SceneMusicGlobal::Instance(); })
        .Op("AddMusicSound", &SceneMusicGlobal::AddMusicSound)
        .Op("RemoveMusicSound", &SceneMusicGlobal::RemoveMusicSound)
        .Readable("musicSounds", &SceneMusicGlobal::musicSounds)
        .Readable("defSoundBg", &SceneMusicGlobal::defSoundBg)
        .Readable("sceneType", &SceneMusicGlobal::sceneType);
}
