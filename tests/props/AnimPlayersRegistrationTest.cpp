/*
 * Builds one small scene from JSON text and compares the fields of the animation player components
 * with the values written there. Both registration calls come first, because the scene reader
 * looks up component types, fields and methods by their text names. A scene builder then hands the
 * parsed document to the reader when the scene is loaded, and the figures are fetched by path and
 * checked. At the end a listener wired in the JSON is invoked, and the log is searched for a
 * failed method lookup.
 */
#include <gtest/gtest.h>

#include "engine/asset/Registry.h"
#include "engine/asset/SceneReader.h"
#include "engine/core/Core.h"
#include "engine/data/Data.h"
#include "play/Registration.h"
#include "props/Registration.h"
#include "props/players/Main_YiLong.h"
#include "props/players/PlayAnimRandomReturn_Click.h"
#include "props/players/PlayAnimRandomTime.h"
#include "props/players/PlayAnimRandom_Click.h"
#include "props/players/SpineAni_CollBtn01.h"
#include "props/players/SpineLiseAni_CollBtn.h"
#include "props/players/Spine_CollBtn_Effect.h"
#include "props/players/Toys_SpineClickBtn.h"
#include "props/players/Toys_SpineCollBtn.h"
#include "props/players/restBoneNAME.h"

using namespace engine;

namespace {

// The scene is loaded switched off, so no hook overwrites what the file set;
// the players the bundled session does not carry are the ones set here.
TEST(AnimPlayersRegistrationTest, ASceneFileSetsThePlayersFieldsByName) {
    // Registration has to precede the load: a type string such as SpineLiseAni_CollBtn can become
    // a component only once that name is known.
    RegisterPlayCore();
    RegisterProps();
    Preferences::Install(nullptr);
    Engine engine;
    // A ref number points to the object with the same id, so items with ref 1 becomes Items and
    // gameObj with ref 3 becomes Gold. Keys use the members' own spelling, including CanPaly,
    // since fields are matched by name. Everything sits below the root Off, which is why the
    // lookups prefix their paths with it.
    const Json doc = Json::parse(R"({"name": "Main", "roots": [{"name": "Off", "active": false, "children": [
        {"id": 1, "name": "Items"}, {"id": 2, "name": "Stars"}, {"id": 3, "name": "Gold"},
        {"name": "Jar", "components": [{"type": "SpineLiseAni_CollBtn", "f": {
            "startAniName": "idle", "AniName": ["a", "b"], "CanPaly": false}}]},
        {"name": "Egg", "components": [{"type": "SpineAni_CollBtn01", "f": {
            "AniName": "hatch", "items": {"ref": 1}, "isBingSound": true}}]},
        {"name": "Drum", "components": [{"type": "Spine_CollBtn_Effect", "f": {
            "effect": {"ref": 2}, "ClickAniName": "hit"}}]},
        {"name": "Box", "components": [{"type": "Toys_SpineClickBtn", "f": {
            "spineName": "Figure", "openName": "open", "endName": "after", "canClickDis": 0.5}}]},
        {"name": "Chest", "components": [{"type": "Toys_SpineCollBtn", "f": {
            "spineName": "Figure", "spineIsOpen": true, "openName": "open", "closeName": "close",
            "loopName": "loop", "isOneLoop": false, "gameObj": {"ref": 3}}}]},
        {"name": "Dragon", "components": [{"type": "PlayAnimRandomReturn_Click", "f": {
            "animNames": ["x", "y"], "isPlayInOrder": false, "nowPlayIndex": 1, "soundType": ["lang", "huli"],
            "delayAudio": 0.5, "isNoClick": true, "NoClick": 3, "RandomName": "x"}}]},
        {"name": "Hat", "components": [{"type": "restBoneNAME", "f": {"newBoneName": "head"}}]},
        {"name": "Comet", "components": [{"type": "Main_YiLong", "f": {"canPlay": true}}]},
        {"id": 4, "name": "Owl", "components": [{"type": "PlayAnimRandomTime", "f": {"loopsTimes": 2}}]},
        {"name": "Fish", "components": [{"type": "PlayAnimRandom_Click", "f": {
            "onTargetAnimPlay": {"calls": [{"target": {"ref": 4, "type": "PlayAnimRandomTime"}, "method": "PlayDBAmin"}]}}}]}]}]})");
    // The builder runs during the load and reads doc by reference, so doc has to stay alive until
    // LoadSceneNow returns.
    engine.RegisterSceneBuilder("Main", [&doc](Scene& scene) {
        ReadContext ctx;
        return SceneReader::BuildScene(scene, doc, ctx);
    });
    ASSERT_NE(engine.LoadSceneNow("Main"), nullptr);
    auto at = [&engine](const char* path) { return engine.FindByPath(std::string("Off/") + path); };

    auto* jar = at("Jar")->GetComponent<SpineLiseAni_CollBtn>();
    ASSERT_NE(jar, nullptr);
    EXPECT_EQ(jar->startAniName, "idle");
    EXPECT_EQ(jar->AniName, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(jar->CanPaly);
    auto* egg = at("Egg")->GetComponent<SpineAni_CollBtn01>();
    ASSERT_NE(egg, nullptr);
    EXPECT_EQ(egg->AniName, "hatch");
    // Comparing with the object found by path shows that the id was resolved to this very object,
    // not merely to something non-null.
    EXPECT_EQ(egg->items.Get(), at("Items"));
    EXPECT_TRUE(egg->isBingSound);
    auto* drum = at("Drum")->GetComponent<Spine_CollBtn_Effect>();
    ASSERT_NE(drum, nullptr);
    EXPECT_EQ(drum->effect.Get(), at("Stars"));
    EXPECT_EQ(drum->ClickAniName, "hit");
    auto* box = at("Box")->GetComponent<Toys_SpineClickBtn>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->spineName, "Figure");
    EXPECT_EQ(box->openName, "open");
    EXPECT_EQ(box->endName, "after");
    EXPECT_FLOAT_EQ(box->canClickDis, 0.5f);
    auto* chest = at("Chest")->GetComponent<Toys_SpineCollBtn>();
    ASSERT_NE(chest, nullptr);
    EXPECT_TRUE(chest->spineIsOpen);
    EXPECT_EQ(chest->closeName, "close");
    EXPECT_EQ(chest->loopName, "loop");
    EXPECT_FALSE(chest->isOneLoop);
    EXPECT_EQ(chest->gameObj.Get(), at("Gold"));
    auto* dragon = at("Dragon")->GetComponent<PlayAnimRandomReturn_Click>();
    ASSERT_NE(dragon, nullptr);
    EXPECT_EQ(dragon->animNames, (std::vector<std::string>{"x", "y"}));
    EXPECT_FALSE(dragon->isPlayInOrder);
    EXPECT_EQ(dragon->nowPlayIndex, 1);
    // Enum lists are written as names in the file; lang and huli must arrive as the matching
    // SoundType values in the same order.
    EXPECT_EQ(dragon->soundType, (std::vector<SoundType>{SoundType::lang, SoundType::huli}));
    EXPECT_FLOAT_EQ(dragon->delayAudio, 0.5f);
    EXPECT_TRUE(dragon->isNoClick);
    EXPECT_EQ(dragon->NoClick, 3);
    EXPECT_EQ(dragon->RandomName, "x");
    EXPECT_EQ(at("Hat")->GetComponent<restBoneNAME>()->newBoneName, "head");
    EXPECT_TRUE(at("Comet")->GetComponent<Main_YiLong>()->canPlay);
    // A scene-wired listener reaches the other figure's operation by name.
    auto* fish = at("Fish")->GetComponent<PlayAnimRandom_Click>();
    ASSERT_NE(fish, nullptr);
    // A count of 1 shows that the call came from the file, as no listener is added in code.
    // Without this check the log search below could pass with nothing invoked.
    ASSERT_EQ(fish->onTargetAnimPlay.GetPersistentEventCount(), 1);
    // Clearing here leaves just the lines written from Invoke onwards for the search below.
    LogSink::Get().Clear();
    fish->onTargetAnimPlay.Invoke();
    for (const auto& l : LogSink::Get().Lines())
        EXPECT_EQ(l.text.find("no method"), std::string::npos) << l.text;
}

}  // namespace
