// A game scene built in code for the scene-state tests: a main camera, the
// shared scene state and a handful of locations, some with "Left", "Right"
// and "CamPath", over a temporary assets folder with the music clips.
#pragma once

#include <memory>

#include "tests/support/TempAssets.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/asset/Resources.h"
#include "engine/camera/Camera.h"
#include "engine/core/Core.h"
#include "engine/data/Data.h"
#include "services/StandIns.h"
#include "frame/AudioManager.h"
#include "frame/DontDestory.h"
#include "frame/MyEvent.h"
#include "frame/SaveReadInfo.h"
#include "play/MyGlobal.h"
#include "play/SceneProperty.h"
#include "services/MyFlurry.h"

// Nothing is loaded until a test calls Boot, and the lists below are read while the scene is being
// built. A test that wants other locations, bounds or path points therefore changes them before
// Boot; later changes do not reach the built scene.
class PlayWorld : public ::testing::Test {
protected:
    engine::Engine e;
    // Made anew for each test and released in TearDown, which runs before the engine member is
    // destroyed.
    std::unique_ptr<TempAssets> assets;
    std::filesystem::path dir;
    // Empty until the builder in Boot has run, so CamPos needs a booted scene.
    engine::Ref<engine::Camera> cam;
    // Locations placed in the scene, in sceneObj order; those in `active` start switched on.
    std::vector<SceneNameType> placed{SceneNameType::SelectRoom, SceneNameType::Dungeon,    SceneNameType::DesignWand,
                                      SceneNameType::DragonDen,  SceneNameType::CookFood,   SceneNameType::ElvesHole,
                                      SceneNameType::StartGame,  SceneNameType::GroundBase};
    std::vector<SceneNameType> active{SceneNameType::SelectRoom};
    // Locations with "Left" at x -12 and "Right" at (12, -3).
    std::vector<SceneNameType> bounded{SceneNameType::Dungeon, SceneNameType::DragonDen};
    // Dungeon's camera path.
    std::vector<engine::Vector3> path{{-30, 1, 0}, {0, 2, 0}, {30, 0, 0}};

    // Preferences, app info, the log and the trace are reached through statics that outlive a
    // fixture. They are reset here because tests count log lines and trace records, and leftovers
    // from an earlier test would be counted too.
    void SetUp() override {
        engine::RegisterEngineTypes();
        engine::Preferences::Install(nullptr);
        engine::AppInfo::Reset();
        DontDestory::ResetIszhCache();
        engine::LogSink::Get().Clear();
        engine::Trace::Get().Clear();
        // Together with the camera's orthographic size of 5.4 this gives 10.8 / 1080 = 0.01 units
        // per pixel and a view 19.2 units wide. Expected positions in several tests depend on it.
        engine::Screen::Set(1920, 1080);
        assets = std::make_unique<TempAssets>("pp_play_");
        dir = assets->dir;
        for (const char* clip : {"SelectRoom_Bg", "ElvesHole_Bg", "GroundBase_Bg", "Dungeon_Bg", "UndergroundLab_Bg",
                                 "DragonDen_Bg", "Remains_Bg", "click1", "click2", "click3", "click4"})
            assets->Clip(std::string("Sounds/") + clip, 60);
    }
    void TearDown() override {
        assets.reset();
        engine::AppInfo::Reset();
        DontDestory::ResetIszhCache();
    }

    void Template(const std::string& rel, const std::string& json) { assets->Template(rel, json); }
    static engine::GameObject* Obj(const std::string& name, engine::GameObject* parent = nullptr) {
        return MakeObject(name, parent);
    }

    // Builds and loads "Main"; `settle` steps past the start routine's CloseLoading.
    void Boot(bool settle = true) {
        // The lambda uses the fixture's members through `this`, and the engine that stores it is
        // itself a member.
        e.RegisterSceneBuilder("Main", [this](engine::Scene&) {
            engine::GameObject* camObj = Obj("Main Camera");
            camObj->SetTag("MainCamera");
            cam = camObj->AddComponent<engine::Camera>();
            cam->orthographicSize = 5.4f;
            camObj->transform()->SetPosition({0, 0, -10});
            // The component is attached before sceneObj is filled, so the list is complete only
            // when the builder returns.
            MyGlobal* global = Obj("MyGlobal")->AddComponent<MyGlobal>();
            for (SceneNameType type : placed) {
                // The enum's name becomes the object's name, which is how a location root is told
                // apart from the others.
                engine::GameObject* root = Obj(std::string(engine::EnumName(type)));
                if (std::find(bounded.begin(), bounded.end(), type) != bounded.end()) {
                    Obj("Left", root)->transform()->SetPosition({-12, 0, 0});
                    Obj("Right", root)->transform()->SetPosition({12, -3, 0});
                }
                if (type == SceneNameType::Dungeon) {
                    engine::GameObject* camPath = Obj("CamPath", root);
                    for (std::size_t i = 0; i < path.size(); ++i)
                        Obj("P" + std::to_string(i), camPath)->transform()->SetPosition(path[i]);
                }
                // With the default lists eight roots are built and only SelectRoom stays on. This
                // comes after the children are added, so bounds and path points exist under
                // inactive roots too.
                root->SetActive(std::find(active.begin(), active.end(), type) != active.end());
                global->sceneObj.push_back(root);
            }
            return true;
        });
        ASSERT_NE(e.LoadSceneNow("Main"), nullptr);
        MyFlurry::InitFirebase();
        if (settle) e.StepSeconds(1.0f);
    }

    MyGlobal* Global() { return MyGlobal::Instance(); }
    DontDestory* Root() { return DontDestory::Instance(); }
    MyDataInfo* Data() { return SaveReadInfo::Instance()->DataInfo(); }
    engine::Vector3 CamPos() { return cam->transform()->position(); }

    // What the location switch does around the event: the location left is
    // remembered, the target made current, then LoadSceneDone is raised.
    void Enter(SceneNameType next) {
        MyGlobal* g = Global();
        // Must be read before ActiveScene_Enum is overwritten below. Going from SelectRoom to
        // Dungeon, lastSceneName becomes SelectRoom.
        Root()->lastSceneName = g->ActiveScene_Enum;
        // Entries whose root no longer exists are skipped. The roots are switched before the event
        // is raised, so its listeners already see the target as the active location.
        for (auto& [type, root] : g->allSceneObj)
            if (root) root->SetActive(type == next);
        g->ActiveScene_Enum = next;
        MyEvent::Instance()->_LoadSceneDone(next);
    }
    // The extra frame lets components react to the arrival; use Enter alone to look at the state
    // straight after the event.
    void EnterAndStep(SceneNameType next) {
        Enter(next);
        e.Step(1.0f / 60);
    }

    // A log line of that level containing `part`.
    static bool Logged(std::string_view part, engine::LogLevel level) {
        // The level must match exactly, so an error does not satisfy a search for a warning. The
        // lines reach back to the last time the log was cleared, normally in SetUp.
        for (const auto& l : engine::LogSink::Get().Lines())
            if (l.level == level && l.text.find(part) != std::string::npos) return true;
        return false;
    }
    // Names come in recorded order with duplicates kept. Each analytics record must have a text
    // "name", as there is no fallback here.
    static std::vector<std::string> AnalyticsNames() {
        std::vector<std::string> out;
        for (const auto& r : engine::Trace::Get().OfKind("analytics")) out.push_back(r["name"].get<std::string>());
        return out;
    }
    // Counts the records in which both service and call match; a record lacking either field reads
    // as empty text there and does not match a real name.
    static int NativeCalls(const std::string& service, const std::string& call) {
        int n = 0;
        for (const auto& r : engine::Trace::Get().OfKind("native"))
            if (r.value("service", "") == service && r.value("call", "") == call) ++n;
        return n;
    }
};
