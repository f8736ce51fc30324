// A small game scene built in code for the location-switch tests: a main
// camera with its masks, the shared scene state, a hub and a few locations
// (some with "Left"/"Right"), and the loading screen with its panels.
#pragma once

#include <memory>

#include "tests/support/TempAssets.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "characters/BanShi.h"
#include "engine/EngineTypes.h"
#include "engine/asset/Resources.h"
#include "engine/core/Core.h"
#include "engine/data/Data.h"
#include "engine/physics/BoxCollider.h"
#include "services/StandIns.h"
#include "engine/ui/Image.h"
#include "frame/AudioManager.h"
#include "frame/DontDestory.h"
#include "frame/Loading.h"
#include "frame/MyEvent.h"
#include "frame/SaveReadInfo.h"
#include "play/MyGlobal.h"

// Fixture for tests that move between locations. A test may first change delayTime, placed,
// bounded or decorate; Boot reads them while building the scene, so later changes have no effect
// on it. After Boot, Switch runs a whole change of location, and raised holds the events seen
// since. The accessors for the root, the globals and the active location go through instances that
// Boot's scene creates, so they need Boot first.
class SwitchWorld : public ::testing::Test {
protected:
    struct Raised {
        std::string name;
        double time;
        SceneNameType active;  // the current location at the raise
        // Left value-initialised for events that carry no location, so read it only for
        // LoadSceneDone and CloseLoading.
        SceneNameType arg;
    };

    engine::Engine e;
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> loadingMask;
    engine::Ref<Loading> loading;
    engine::Ref<engine::Image> bar;
    // In the order of raising. Boot starts recording after its own steps, so the events of the
    // scene start are not in here.
    std::vector<Raised> raised;
    float delayTime = 3;
    // Locations placed in the scene; the first is switched on.
    std::vector<SceneNameType> placed{SceneNameType::SelectRoom, SceneNameType::Dungeon, SceneNameType::DesignWand,
                                      SceneNameType::DragonDen, SceneNameType::CookFood, SceneNameType::ElvesHole};
    // Locations that get "Left" and "Right" children.
    std::vector<SceneNameType> bounded{SceneNameType::Dungeon, SceneNameType::DragonDen};

    // Called for each placed location root while the scene is built.
    std::function<void(engine::GameObject*, SceneNameType)> decorate;
    std::unique_ptr<TempAssets> assets;
    std::filesystem::path dir;

    // The engine's settings, logs, trace and screen size are reached through static calls and
    // outlive a single test, so each test begins by putting them into a known state. No scene
    // exists yet; that is left to Boot, which lets a test adjust the fields in between.
    void SetUp() override {
        assets = std::make_unique<TempAssets>("pp_switch_");
        dir = assets->dir;
        // Thirty seconds outlasts Boot's one second plus a full ten-second wait in FinishSwitch,
        // so a clip begun at the start is not over after one switch.
        for (const char* music : {"SelectRoom_Bg", "ElvesHole_Bg", "Dungeon_Bg", "DragonDen_Bg", "Remains_Bg", "water",
                                  "drink", "closeBanshi", "click1", "click2", "click3", "click4"})
            Clip(std::string("Sounds/") + music, 30);
        engine::RegisterEngineTypes();
        engine::Preferences::Install(nullptr);
        engine::AppInfo::Reset();
        engine::UrlGate::Reset();
        DontDestory::ResetIszhCache();
        engine::LogSink::Get().Clear();
        engine::Trace::Get().Clear();
        engine::Screen::Set(1920, 1080);
    }
    // The fixture's members, the engine among them, are still alive here, as gtest destroys the
    // fixture only after TearDown. The resets repeat those of SetUp so that nothing set by this
    // test reaches tests that use another fixture.
    void TearDown() override {
        assets.reset();
        engine::AppInfo::Reset();
        engine::UrlGate::Reset();
        DontDestory::ResetIszhCache();
    }

    void Clip(const std::string& rel, double seconds) { assets->Clip(rel, seconds); }
    void Template(const std::string& rel, const std::string& json) { assets->Template(rel, json); }
    static engine::GameObject* Obj(const std::string& name, engine::GameObject* parent = nullptr) {
        return MakeObject(name, parent);
    }

    // Builds and loads "Main", then steps through the start routine's first
    // LoadSceneDone and CloseLoading, and starts recording the location events.
    void Boot() {
        // Runs inside LoadSceneNow below. The objects it makes are kept in the fixture's Refs, so
        // tests can reach them without searching the scene.
        e.RegisterSceneBuilder("Main", [this](engine::Scene&) {
            engine::GameObject* camObj = Obj("Main Camera");
            camObj->SetTag("MainCamera");
            cam = camObj->AddComponent<engine::Camera>();
            camObj->transform()->SetPosition({0, 0, -10});
            engine::GameObject* mask = Obj("LoadingMask", camObj);
            mask->AddComponent<engine::BoxCollider>();
            mask->SetActive(false);
            loadingMask = mask;
            Obj("ColliderMask", camObj)->AddComponent<engine::BoxCollider>();
            // The tray exists already, so the scene start needs no tray load.
            Obj("BanShi", camObj)->AddComponent<BanShi>();

            engine::GameObject* globalObj = Obj("MyGlobal");
            MyGlobal* global = globalObj->AddComponent<MyGlobal>();

            engine::GameObject* screen = Obj("Loading");
            Loading* l = screen->AddComponent<Loading>();
            l->delayTime = delayTime;
            l->AniNames = {"a0", "a1", "a2", "a3"};
            Obj("LoadingPanel", screen);
            Obj("ADPanel", screen);
            engine::GameObject* barObj = Obj("Bar", screen);
            bar = barObj->AddComponent<engine::Image>();
            l->image = bar;
            screen->SetActive(false);
            loading = l;
            // The loading screen shares the list with the locations and comes ahead of them.
            global->sceneObj.push_back(screen);

            bool first = true;
            for (SceneNameType type : placed) {
                engine::GameObject* root = Obj(std::string(engine::EnumName(type)));
                // A type listed in bounded but not in placed gets no children, since this loop
                // runs only for placed roots.
                for (SceneNameType b : bounded) {
                    if (b != type) continue;
                    Obj("Left", root)->transform()->SetPosition({-12, 0, 0});
                    Obj("Right", root)->transform()->SetPosition({12, -3, 0});
                }
                // Runs after "Left" and "Right" are attached and before the root is switched on or
                // off, so the callback can find or change both.
                if (decorate) decorate(root, type);
                // Only the first entry of placed stays on, so the order of that list decides where
                // the game begins.
                root->SetActive(first);
                first = false;
                global->sceneObj.push_back(root);
            }
            return true;
        });
        ASSERT_NE(e.LoadSceneNow("Main"), nullptr);
        e.StepSeconds(1.0f);
        MyEvent* hub = MyEvent::Instance();
        // Makes a handler that notes the time and the current location at the moment of the raise.
        // The returned lambda copies the name pointer, so it stays valid after Boot returns; the
        // names passed are string literals, which live as long as the program.
        auto record = [this](const char* name) {
            return [this, name] { raised.push_back({name, engine::Time::timeAsDouble(), Active(), {}}); };
        };
        auto recordArg = [this](const char* name) {
            return [this, name](SceneNameType s) {
                raised.push_back({name, engine::Time::timeAsDouble(), Active(), s});
            };
        };
        hub->startLoadingScene.Add("test", record("startLoadingScene"));
        hub->GetMyData.Add("test", record("GetMyData"));
        hub->LoadSceneDone.Add("test", recordArg("LoadSceneDone"));
        hub->CloseLoading.Add("test", recordArg("CloseLoading"));
        // Drops what the scene start logged and traced, so a later Logged() check answers only for
        // what the test itself caused.
        engine::LogSink::Get().Clear();
        engine::Trace::Get().Clear();
    }

    DontDestory* Root() { return DontDestory::Instance(); }
    MyGlobal* Global() { return MyGlobal::Instance(); }
    SceneNameType Active() { return MyGlobal::Instance()->ActiveScene_Enum; }
    engine::GameObject* RootOf(SceneNameType type) { return Global()->allSceneObj.at(type).Get(); }
    double Now() const { return engine::Time::timeAsDouble(); }

    // The pointers lead into raised and may dangle once another event is appended, so read them
    // before stepping the engine again.
    std::vector<const Raised*> Named(const std::string& name) const {
        std::vector<const Raised*> out;
        for (const Raised& r : raised)
            if (r.name == name) out.push_back(&r);
        return out;
    }
    // Steps until the switch's CloseLoading, at most `seconds`.
    void FinishSwitch(float seconds = 10) {
        // The limit is in game time, which moves by a sixtieth of a second per step: ten seconds
        // is about 600 steps. Counting the CloseLoading events beforehand keeps an earlier switch
        // from ending the wait. Running out of time is not reported, so a test has to check the
        // result itself.
        double end = Now() + seconds;
        std::size_t before = Named("CloseLoading").size();
        while (Now() < end && Named("CloseLoading").size() == before) e.Step(1.0f / 60);
    }
    // A whole entering or going-back switch.
    void Switch(SceneNameType next, bool inOrOut) {
        Root()->LoadSceneFakeAsync(next, inOrOut);
        FinishSwitch();
    }
    std::string Music() const { return AudioManager::Instance()->GetNowMusicClipName(); }
    static bool Logged(const std::string& text, engine::LogLevel level) {
        return engine::LogSink::Get().Contains(text, level);
    }
    StandInScript& script() { return StandIns::Get().script; }
};
