/*
 * Loads a small scene from JSON text and checks that component types, plain fields, enum names and
 * object references arrive in the live components. The component types have to be registered
 * before the load, because the text refers to them by name.
 */
#include <gtest/gtest.h>

#include "engine/asset/Registry.h"
#include "engine/asset/SceneReader.h"
#include "engine/core/Core.h"
#include "engine/data/Data.h"
#include "frame/Back_Btn.h"
#include "play/MyCollButton.h"
#include "play/MyGlobal.h"
#include "play/Registration.h"

using namespace engine;

namespace {

TEST(PlayCoreRegistrationTest, ASceneFileWiresTheSceneStateAndButtons) {
    RegisterPlayCore();
    Preferences::Install(nullptr);
    Engine engine;
    // MyGlobal refers to objects 2 and 3 before they are defined, so references must be resolved
    // after all the roots have been read.
    const Json doc = Json::parse(R"({"name": "Main", "roots": [
        {"id": 1, "name": "MyGlobal", "components": [{"type": "MyGlobal", "f": {
            "ondragZPos": -8, "sceneObj": [{"ref": 2}, {"ref": 3}],
            "hideBackBtnScenes": ["SelectRoom", "StartGame"]}}]},
        {"id": 2, "name": "Dungeon", "active": false},
        {"id": 3, "name": "SelectRoom", "children": [
            {"id": 4, "name": "Door", "components": [
                {"type": "MyCollButton", "f": {"canClickDis": 0.5, "clickPlaySound": false, "sounds": "bing2"}}]},
            {"id": 5, "name": "Back_Btn", "components": [{"type": "Back_Btn", "f": {"ignoreUI": true}}]}]}]})");
    // The builder keeps doc by reference, so it may run only while this test body is active.
    engine.RegisterSceneBuilder("Main", [&doc](Scene& scene) {
        ReadContext ctx;
        return SceneReader::BuildScene(scene, doc, ctx);
    });
    ASSERT_NE(engine.LoadSceneNow("Main"), nullptr);
    MyGlobal* g = MyGlobal::Instance();
    ASSERT_EQ(g, engine.FindByPath("MyGlobal")->GetComponent<MyGlobal>());
    EXPECT_EQ(g->ondragZPos, -8);
    // No field names the current location: Dungeon is switched off in the text, which leaves
    // SelectRoom.
    EXPECT_EQ(g->ActiveScene_Enum, SceneNameType::SelectRoom);
    EXPECT_EQ(g->allSceneObj.size(), 2u);
    EXPECT_EQ(g->hideBackBtnScenes, (std::vector<SceneNameType>{SceneNameType::SelectRoom, SceneNameType::StartGame}));
    auto* door = engine.FindByPath("SelectRoom/Door")->GetComponent<MyCollButton>();
    ASSERT_NE(door, nullptr);
    EXPECT_FLOAT_EQ(door->canClickDis, 0.5f);
    EXPECT_FALSE(door->clickPlaySound);
    EXPECT_EQ(door->sounds, SoundType::bing2);
    auto* back = engine.FindByPath("SelectRoom/Back_Btn")->GetComponent<Back_Btn>();
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->ignoreUI);
}

}  // namespace
