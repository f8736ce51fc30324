/*
 * Loads a small scene from JSON and checks that the values under "f" arrive in the fields of the
 * registered components. Numbers, strings, lists, enum names and references are each compared with
 * what the JSON holds. Registration has to come before the load, since the reader only has the
 * type names in the text to go by.
 */
#include <gtest/gtest.h>

#include "engine/asset/SceneReader.h"
#include "engine/core/Core.h"
#include "engine/data/Data.h"
#include "frame/LittleGame.h"
#include "frame/Loading.h"
#include "frame/SceneMusicGlobal.h"
#include "frame/SwitchRegistration.h"

namespace {

TEST(LoadingRegistration, SceneFilesSetTheSwitchComponentsFields) {
    RegisterFrameSwitch();
    engine::Preferences::Install(nullptr);
    engine::Engine e;
    // A "ref" may name a component's id or an object's id: image points to the Image component 3,
    // game_Obj to the object 5. Both targets come later in the text than the component that refers
    // to them.
    const engine::Json doc = engine::Json::parse(R"({"name": "Main", "roots": [
        {"id": 1, "name": "Loading", "active": false, "components": [
            {"type": "Loading", "f": {"delayTime": 2, "AniNames": ["a", "b", "c", "d"], "isad": true,
                                      "image": {"ref": 3}}}],
         "children": [{"id": 2, "name": "Bar", "components": [{"type": "Image", "id": 3}]}]},
        {"id": 4, "name": "Remains", "active": false, "components": [
            {"type": "SceneMusicGlobal", "f": {"defSoundBg": "water", "musicSounds": ["drink"]}},
            {"type": "LittleGame", "f": {"thisSceneType": "Remains", "game_Obj": {"ref": 5}}}]},
        {"id": 5, "name": "MiniGame", "active": false},
        {"id": 6, "name": "Canvas", "components": [{"type": "Game"}]},
        {"id": 7, "name": "Root", "components": [{"type": "DontDestory"}]}]})");
    // The builder holds doc by reference, so doc must stay alive until the load below has run.
    e.RegisterSceneBuilder("Main", [&doc](engine::Scene& scene) {
        engine::ReadContext ctx;
        return engine::SceneReader::BuildScene(scene, doc, ctx);
    });
    ASSERT_NE(e.LoadSceneNow("Main"), nullptr);
    Loading* loading = e.FindByPath("Loading")->GetComponent<Loading>();
    ASSERT_NE(loading, nullptr);
    EXPECT_FLOAT_EQ(loading->delayTime, 2.0f);
    EXPECT_EQ(loading->AniNames, (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_TRUE(loading->isad);
    EXPECT_EQ(loading->image.Get(), e.FindByPath("Loading/Bar")->GetComponent<engine::Image>());
    auto* music = e.FindByPath("Remains")->GetComponent<SceneMusicGlobal>();
    ASSERT_NE(music, nullptr);
    // Enums are written by name in the JSON, singly here and as list elements in musicSounds.
    EXPECT_EQ(music->defSoundBg, SoundType::water);
    EXPECT_EQ(music->musicSounds, std::vector<SoundType>{SoundType::drink});
    auto* little = e.FindByPath("Remains")->GetComponent<LittleGame>();
    ASSERT_NE(little, nullptr);
    EXPECT_EQ(little->thisSceneType, SceneNameType::Remains);
    EXPECT_EQ(little->game_Obj.Get(), e.FindByPath("MiniGame"));
}

}  // namespace
