/*
 * Follows media assets from JSON files on disk to running components. Tests write their files into
 * a private temporary directory, then either call a file loader directly or point the asset root
 * there and go through the resource loader or a scene file. Good files must give an asset with the
 * right values, bad ones null plus a logged error naming the file. The scene tests then read and
 * write state by field name, step the engine and copy objects. The asset root outlives a test, so
 * the fixture saves and restores it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/asset/Resources.h"
#include "engine/asset/SceneReader.h"
#include "engine/core/Core.h"
#include "engine/media/Media.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// No kind is given, so this loads as skeleton data, and its bones are a plain list of names where
// the door below uses a map with rest poses.
constexpr const char* kCat = R"({
  "animations": { "idle": { "duration": 1 }, "jump": { "duration": 0.5 } },
  "bones": ["root", "head"], "slots": { "eyes": {} } })";

// The kind entry makes a .skel.json file load as armature data. Two things are left for the loader
// to fill in: close is absent from animationNames, and it has no playTimes.
constexpr const char* kDoor = R"({
  "kind": "armature",
  "animations": { "open": { "duration": 0.5, "playTimes": 1 }, "idle": { "duration": 1, "playTimes": 0 },
                  "close": { "duration": 0.5 } },
  "animationNames": ["idle", "open"],
  "bones": { "root": {}, "wand": { "parent": "root", "x": 1, "y": 2, "rotation": 0.25,
             "poses": { "open": [ { "time": 0, "x": 0 }, { "time": 0.5, "x": 4 } ] } } },
  "slots": { "wu": { "displayIndex": 0, "displays": 2 } } })";

// Asset paths carry neither the Resources folder nor a suffix. Canvas has no components of its
// own, and the two cat figures share one file, each with its own starting animation.
constexpr const char* kScene = R"({
  "name": "Media",
  "roots": [
    { "name": "Head", "components": [ { "type": "SkeletonAnimation", "f": {
        "skeletonDataAsset": { "asset": "Figures/cat", "kind": "skeleton" },
        "animationName": "idle", "loop": true, "timeScale": 2 } } ] },
    { "name": "Canvas", "children": [ { "name": "loading", "components": [ { "type": "SkeletonGraphic", "f": {
        "skeletonDataAsset": { "asset": "Figures/cat", "kind": "skeleton" }, "animationName": "jump" } } ] } ] },
    { "name": "Door", "components": [ { "type": "ArmatureComponent", "f": {
        "armatureData": { "asset": "Figures/door", "kind": "armature" },
        "animationName": "open", "sortingOrder": 6, "flipX": true, "slotDisplayIndices": { "wu": 1 } } } ] },
    { "name": "Logo", "components": [ { "type": "VideoPlayer", "f": {
        "clip": { "asset": "Videos/logo", "kind": "video" }, "prepareFrames": 2, "isLooping": false } } ] },
    { "name": "Title", "components": [ { "type": "PlayableDirector", "f": {
        "playableAsset": { "asset": "Timelines/title", "kind": "timeline" }, "extrapolationMode": "None" } } ] }
  ] })";

class MediaAssetsTest : public ::testing::Test {
protected:
    // Process id and test name together keep parallel runs in separate directories, and the first
    // remove_all clears anything an earlier run with the same name left behind.
    void SetUp() override {
        dir = fs::temp_directory_path() / ("pp_media_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        savedRoot = Resources::AssetsRoot();
        RegisterMediaTypes();
        LogSink::Get().Clear();
        Trace::Get().Clear();
    }
    void TearDown() override {
        Resources::SetAssetsRoot(savedRoot);
        fs::remove_all(dir);
    }

    // Creates missing folders on the way and returns the full path, which is the text the error
    // checks look for in the log.
    std::string Write(const std::string& rel, const std::string& text) {
        fs::path p = dir / rel;
        fs::create_directories(p.parent_path());
        // The temporary stream closes at the end of the statement, so the text is written out
        // before a loader opens the file.
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }
    // Lays out the files and only then moves the asset root to the directory that holds Resources
    // and Scenes. Figures/cat therefore resolves to Resources/Figures/cat.skel.json below it.
    void WriteAssets() {
        Write("Resources/Figures/cat.skel.json", kCat);
        Write("Resources/Figures/door.skel.json", kDoor);
        Write("Resources/Figures/lamp.arm.json", R"({ "animations": { "on": { "duration": 0.3 } } })");
        Write("Resources/Videos/logo.video.json", R"({ "length": 1.5 })");
        Write("Resources/Timelines/title.timeline.json", R"({ "duration": 2 })");
        Write("Scenes/Media.scene.json", kScene);
        Resources::SetAssetsRoot(dir.string());
    }
    static bool LoggedErrorAbout(const std::string& file) {
        for (const auto& l : LogSink::Get().Lines())
            if (l.level == LogLevel::Error && l.text.find(file) != std::string::npos) return true;
        return false;
    }

    fs::path dir;
    std::string savedRoot;
};

TEST_F(MediaAssetsTest, DataFilesLoadOrLogAndLoadNothing) {
    struct Case {
        const char* file;
        const char* text;
        bool ok;
    };
    // Rows after the first three each break one rule, such as a missing or negative duration, a
    // repeated bone, a fractional play count, or a parent that is not defined. The slot row asks
    // for display 2 of 2, where the indices are 0 and 1, and 1e300 is a valid double that no float
    // can hold.
    const Case cases[] = {
        {"cat.skel.json", kCat, true},
        {"door.skel.json", kDoor, true},
        {"plain.arm.json", R"({ "animations": { "a": { "duration": 1, "playTimes": 0 } } })", true},
        {"notjson.skel.json", "{ animations", false},
        {"list.skel.json", "[1, 2]", false},
        {"noanims.skel.json", R"({ "bones": [] })", false},
        {"negative.skel.json", R"({ "animations": { "a": { "duration": -1 } } })", false},
        {"nan.skel.json", R"({ "animations": { "a": { "duration": "long" } } })", false},
        {"nodur.skel.json", R"({ "animations": { "a": {} } })", false},
        {"dupbones.skel.json", R"({ "animations": {}, "bones": ["a", "a"] })", false},
        {"kind.skel.json", R"({ "kind": "sprite", "animations": {} })", false},
        {"times.arm.json", R"({ "animations": { "a": { "duration": 1, "playTimes": 1.5 } } })", false},
        {"order.arm.json", R"({ "animations": { "a": { "duration": 1 } }, "animationNames": ["b"] })", false},
        {"parent.arm.json", R"({ "animations": {}, "bones": { "a": { "parent": "ghost" } } })", false},
        {"pose.arm.json", R"({ "animations": {}, "bones": { "a": { "poses": { "x": 3 } } } })", false},
        {"slot.arm.json", R"({ "animations": {}, "slots": { "s": { "displayIndex": 2, "displays": 2 } } })",
         false},
        {"huge.arm.json", R"({ "animations": { "a": { "duration": 1e300 } } })", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        LogSink::Get().Clear();
        std::string file = Write(c.file, c.text);
        auto asset = LoadSkeletalFile(file, {});
        EXPECT_EQ(asset != nullptr, c.ok);
        // The two checks pull opposite ways: a good file must not log an error about itself, and a
        // bad one may not fail silently.
        EXPECT_EQ(LoggedErrorAbout(file), !c.ok);
    }
    auto door = std::dynamic_pointer_cast<ArmatureData>(LoadSkeletalFile(Write("d.skel.json", kDoor), {}));
    ASSERT_TRUE(door);
    // The name is the file name without its suffix. Listed animations come first in their order,
    // and close, missing from the list, is added after them with a default play count of 1.
    EXPECT_EQ(door->name, "d");
    EXPECT_EQ(door->animationNames, (std::vector<std::string>{"idle", "open", "close"}));
    EXPECT_EQ(door->FindAnimation("idle")->playTimes, 0);
    EXPECT_EQ(door->FindAnimation("close")->playTimes, 1);
    ASSERT_TRUE(door->FindBone("wand"));
    EXPECT_FLOAT_EQ(door->FindBone("wand")->rest.rotation, 0.25f);
    EXPECT_EQ(door->FindBone("wand")->poses.at("open").size(), 2u);

    struct Simple {
        const char* file;
        const char* text;
        bool ok;
        double value;
    };
    const Simple simple[] = {
        {"logo.video.json", R"({ "length": 1.5 })", true, 1.5},
        {"bad.video.json", R"({ "length": -2 })", false, 0},
        {"none.video.json", R"({})", false, 0},
        {"title.timeline.json", R"({ "duration": 2 })", true, 2},
        {"bad.timeline.json", R"({ "duration": "2" })", false, 0},
    };
    for (const auto& c : simple) {
        SCOPED_TRACE(c.file);
        LogSink::Get().Clear();
        std::string file = Write(c.file, c.text);
        // The file name picks the loader. A refused file leaves a null pointer, both casts below
        // then give null, and the value column is not looked at.
        bool video = std::string(c.file).find(".video.") != std::string::npos;
        auto asset = video ? LoadVideoClipFile(file, {}) : LoadTimelineFile(file, {});
        EXPECT_EQ(asset != nullptr, c.ok);
        EXPECT_EQ(LoggedErrorAbout(file), !c.ok);
        if (auto v = std::dynamic_pointer_cast<VideoClip>(asset)) {
            EXPECT_DOUBLE_EQ(v->length(), c.value);
        }
        if (auto t = std::dynamic_pointer_cast<TimelineAsset>(asset)) {
            EXPECT_DOUBLE_EQ(t->duration(), c.value);
        }
    }
}

TEST_F(MediaAssetsTest, OneSuffixServesBothRuntimesThroughTheResourceLoader) {
    WriteAssets();
    Engine engine;
    // Both of these files end in .skel.json, and the kind inside decides the class. Asking for the
    // door as skeleton data gives null, not a wrongly typed object. The lamp states no kind and
    // still loads as an armature from its .arm.json suffix.
    EXPECT_TRUE(Resources::Get().Load<SkeletonDataAsset>("Figures/cat"));
    EXPECT_TRUE(Resources::Get().Load<ArmatureData>("Figures/door"));
    EXPECT_TRUE(
        std::dynamic_pointer_cast<ArmatureData>(Resources::Get().LoadAsset("Figures/door", "armature")));
    EXPECT_TRUE(std::dynamic_pointer_cast<ArmatureData>(Resources::Get().LoadAsset("Figures/lamp")));
    EXPECT_EQ(Resources::Get().Load<SkeletonDataAsset>("Figures/door"), nullptr);
    EXPECT_TRUE(Resources::Get().Load<VideoClip>("Videos/logo"));
    EXPECT_TRUE(Resources::Get().Load<TimelineAsset>("Timelines/title"));
}

TEST_F(MediaAssetsTest, SceneDataBuildsThePlayersAndTheirStatesReadByName) {
    WriteAssets();
    Engine engine;
    Resources::InstallSceneLoader(engine);
    ASSERT_NE(engine.LoadSceneNow("Media"), nullptr);

    auto* head = engine.FindByPath("Head")->GetComponent<SkeletonAnimation>();
    ASSERT_TRUE(head && head->valid());
    EXPECT_EQ(GetFieldByName(*head, "currentAnimation"), "idle");
    EXPECT_EQ(GetFieldByName(*head, "loop"), true);
    EXPECT_EQ(GetFieldByName(*head, "timeScale"), 2.0);
    auto* loading = engine.FindByPath("Canvas/loading")->GetComponent<SkeletonGraphic>();
    ASSERT_TRUE(loading);
    EXPECT_NE(loading->transform()->rect(), nullptr);
    EXPECT_EQ(GetFieldByName(*loading, "currentAnimations"), Json::array({"jump"}));

    auto* door = engine.FindByPath("Door")->GetComponent<ArmatureComponent>();
    ASSERT_TRUE(door && door->valid());
    EXPECT_EQ(GetFieldByName(*door, "lastAnimationName"), "open");
    EXPECT_EQ(GetFieldByName(*door, "isPlaying"), true);
    EXPECT_EQ(GetFieldByName(*door, "isCompleted"), false);
    EXPECT_EQ(GetFieldByName(*door, "sortingOrder"), 6);
    EXPECT_EQ(GetFieldByName(*door, "flipX"), true);
    EXPECT_EQ(GetFieldByName(*door, "slotDisplayIndices"), Json({{"wu", 1}}));
    EXPECT_EQ(GetFieldByName(*door, "animationNames"), Json::array({"idle", "open", "close"}));
    std::string err;
    // The scene started the slot at display 1; writing the field has to reach the live slot, so
    // the armature is asked directly.
    EXPECT_TRUE(SetFieldByName(*door, "slotDisplayIndices", Json({{"wu", 0}}), &err)) << err;
    EXPECT_EQ(door->armature().GetSlot("wu")->displayIndex(), 0);
    // A state written by name stays what the player says.
    EXPECT_TRUE(SetFieldByName(*door, "isPlaying", false, &err));
    EXPECT_EQ(GetFieldByName(*door, "isPlaying"), true);

    auto* logo = engine.FindByPath("Logo")->GetComponent<VideoPlayer>();
    auto* title = engine.FindByPath("Title")->GetComponent<PlayableDirector>();
    ASSERT_TRUE(logo && title);
    EXPECT_EQ(GetFieldByName(*logo, "length"), 1.5);
    EXPECT_EQ(GetFieldByName(*title, "duration"), 2.0);
    EXPECT_EQ(GetFieldByName(*title, "state"), "Paused");
    // Both calls go to the game object, which passes them to the component that has the method.
    // The director is still Paused at this point and starts with Play.
    EXPECT_TRUE(CallMethodByName(*engine.FindByPath("Logo"), "Prepare", nullptr));
    EXPECT_TRUE(CallMethodByName(*engine.FindByPath("Title"), "Play", nullptr));
    EXPECT_EQ(GetFieldByName(*title, "state"), "Playing");

    // Thirty frames are half a second. That finishes the 0.5 second open animation, gives the
    // one-second idle at time scale 2 exactly one loop, and covers the two prepare frames of the
    // video.
    engine.StepFrames(30);
    EXPECT_EQ(GetFieldByName(*door, "isCompleted"), true);
    EXPECT_EQ(GetFieldByName(*door, "isPlaying"), false);
    // The rest pose has x 1 and the last pose x 4; reading 4 shows that the pose replaces the rest
    // value and is not added to it.
    EXPECT_FLOAT_EQ(door->armature().GetBone("wand")->globalX(), 4);
    EXPECT_EQ(GetFieldByName(*logo, "isPrepared"), true);
    EXPECT_EQ(head->state().GetCurrent(0)->completions(), 1);
}

// A copy shares the data asset but must have its own playback, which is why the animation state
// pointers are compared and have to differ. The slot display and the flip come along from the
// source component.
TEST_F(MediaAssetsTest, CopiesGetTheDataAndPlayTheirInitialAnimation) {
    WriteAssets();
    Engine engine;
    Resources::InstallSceneLoader(engine);
    ASSERT_NE(engine.LoadSceneNow("Media"), nullptr);
    GameObject* door = engine.FindByPath("Door");
    GameObject* copy = object::Instantiate(door);
    auto* a = copy->GetComponent<ArmatureComponent>();
    ASSERT_TRUE(a && a->valid());
    EXPECT_EQ(a->armatureData(), door->GetComponent<ArmatureComponent>()->armatureData());
    EXPECT_EQ(a->animation().lastAnimationName(), "open");
    EXPECT_EQ(a->armature().GetSlot("wu")->displayIndex(), 1);
    EXPECT_TRUE(a->armature().flipX);
    EXPECT_NE(a->animation().lastAnimationState(),
              door->GetComponent<ArmatureComponent>()->animation().lastAnimationState());

    GameObject* head = object::Instantiate(engine.FindByPath("Head"));
    auto* s = head->GetComponent<SkeletonAnimation>();
    ASSERT_TRUE(s && s->valid());
    EXPECT_EQ(s->animationName(), "idle");
    EXPECT_TRUE(s->state().GetCurrent(0)->loop());
}

}  // namespace

namespace {

// Both components hand out the same material pointers for one data asset, so a vector set through
// A is read back through B.
TEST_F(MediaAssetsTest, ArmatureAtlasMaterialsAreSharedByEveryFigureOfTheData) {
    constexpr const char* kBook = R"({ "animations": { "idle": { "duration": 1 } },
      "atlases": [ { "name": "book_tex" }, { "name": "glow", "shader": "Custom/Glow" } ] })";
    Engine engine;
    Resources::InstallSceneLoader(engine);
    Write("Resources/Figures/book.arm.json", kBook);
    Resources::SetAssetsRoot(dir.string());
    auto data = std::dynamic_pointer_cast<ArmatureData>(Resources::Get().LoadAsset("Figures/book", "armature"));
    ASSERT_TRUE(data);

    auto* a = engine.CreateObject("A")->AddComponent<ArmatureComponent>();
    auto* b = engine.CreateObject("B")->AddComponent<ArmatureComponent>();
    a->SetArmatureData(data);
    b->SetArmatureData(data);
    auto mats = a->atlasMaterials();
    ASSERT_EQ(mats.size(), 2u);
    EXPECT_EQ(mats[0]->shaderName(), kSpritesDefaultShader) << "first atlas first, default shader";
    EXPECT_EQ(mats[1]->shaderName(), "Custom/Glow");
    EXPECT_EQ(b->AtlasMaterial(0), mats[0]);

    a->AtlasMaterial(0)->SetVector("_UVMinWorldPos", {-1, -2, 0, 0});
    a->AtlasMaterial(0)->SetVector("_UVMaxWorldPos", {3, 4, 0, 0});
    EXPECT_EQ(b->AtlasMaterial(0)->GetVector("_UVMinWorldPos"), (Vector4{-1, -2, 0, 0}));
    EXPECT_EQ(b->AtlasMaterial(0)->GetVector("_UVMaxWorldPos"), (Vector4{3, 4, 0, 0}));
    EXPECT_EQ(GetFieldByName(*a, "atlasMaterials").size(), 2u);

    // Index 2 is one past a list of two, and the bare component has no data at all. Each refused
    // lookup accounts for one line; asking the bare one for its list adds none.
    LogSink::Get().Clear();
    EXPECT_EQ(a->AtlasMaterial(2), nullptr);
    auto* bare = engine.CreateObject("Bare")->AddComponent<ArmatureComponent>();
    EXPECT_TRUE(bare->atlasMaterials().empty());
    EXPECT_EQ(bare->AtlasMaterial(0), nullptr);
    EXPECT_EQ(LogSink::Get().Lines().size(), 2u);
}

// Atlases are looked up by position, so a map is refused. Each entry must be an object with a
// name; the shader may be left out, but when present it has to be text.
TEST_F(MediaAssetsTest, BadAtlasListsRefuseTheArmatureFile) {
    const char* bodies[] = {
        R"({ "animations": {}, "atlases": { "a": {} } })",
        R"({ "animations": {}, "atlases": [ { "shader": "S" } ] })",
        R"({ "animations": {}, "atlases": [ { "name": "a", "shader": "" } ] })",
        R"({ "animations": {}, "atlases": [ { "name": "a", "shader": 3 } ] })",
        R"({ "animations": {}, "atlases": [ "a" ] })",
    };
    int i = 0;
    for (const char* body : bodies) {
        std::string file = Write("bad" + std::to_string(i++) + ".arm.json", body);
        LogSink::Get().Clear();
        EXPECT_EQ(LoadSkeletalFile(file, {}), nullptr) << body;
        EXPECT_TRUE(LoggedErrorAbout(file)) << body;
    }
}

}  // namespace
