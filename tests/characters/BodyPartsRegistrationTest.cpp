/*
 * Checks that body-part components can be created from a scene description by type name, and how
 * some of them act once they belong to a figure. The first test registers the types, builds a
 * scene from JSON and then inspects the fields, the object reference and the model's list of
 * parts. Registration has to precede the load, since the reader can only create types it knows by
 * name. The later tests build their figures in code on the shared body-parts world.
 */
#include <gtest/gtest.h>

#include "characters/CantEatTitle.h"
#include "characters/CharaBodyVessel.h"
#include "characters/CharaHandVessel.h"
#include "characters/CharaMouthVessel.h"
#include "characters/CharaTouVessel.h"
#include "characters/CharaWingVessel.h"
#include "characters/RenModel.h"
#include "characters/Registration.h"
#include "engine/asset/Registry.h"
#include "engine/asset/SceneReader.h"
#include "engine/core/Core.h"
#include "engine/data/Data.h"
#include "play/Registration.h"
#include "tests/characters/BodyPartsWorld.h"

using namespace engine;

namespace {

TEST(BodyPartsRegistrationTest, ASceneFileSetsTheBodyPartsByName) {
    RegisterPlayCore();
    RegisterCharacters();
    Preferences::Install(nullptr);
    Engine engine;
    const Json doc = Json::parse(R"({"name": "Main", "roots": [
        {"id": 1, "name": "Model", "components": [{"type": "RenModel"}], "children": [
            {"id": 2, "name": "LArm", "components": [
                {"type": "CharaHandVessel", "f": {"Mytitle": "characters_hand", "maxCount": 1, "canHold": false}}]},
            {"id": 3, "name": "Mouth", "components": [{"type": "CantEatTitle", "f": {"CantEat": ["water", "fire"]}},
                {"type": "CharaMouthVessel", "f": {"Mytitle": "character_Mouth", "_effectPoint": {"ref": 1}}}]},
            {"id": 4, "name": "Body", "components": [{"type": "CharaBodyVessel", "f": {"Mytitle": "characters_body"}}],
             "children": [{"id": 5, "name": "Tou", "components": [
                {"type": "CharaTouVessel", "f": {"Mytitle": "characters_Tou", "canHitVessel": false}}]}]},
            {"id": 6, "name": "Wing", "components": [{"type": "CharaWingVessel", "f": {"Mytitle": "characters_Wing"}}]}]}]})");
    // The builder holds the document by reference and runs during the load below, so doc must stay
    // alive until then.
    engine.RegisterSceneBuilder("Main", [&doc](Scene& scene) {
        ReadContext ctx;
        return SceneReader::BuildScene(scene, doc, ctx);
    });
    ASSERT_NE(engine.LoadSceneNow("Main"), nullptr);
    auto* hand = engine.FindByPath("Model/LArm")->GetComponent<CharaHandVessel>();
    ASSERT_NE(hand, nullptr);
    EXPECT_FALSE(hand->canHold);
    EXPECT_EQ(hand->maxCount, 1);
    auto* mouth = engine.FindByPath("Model/Mouth")->GetComponent<CharaMouthVessel>();
    ASSERT_NE(mouth, nullptr);
    // The reference names id 1, an ancestor of the mouth, so it has to resolve to the model's
    // transform and not to something below the mouth.
    EXPECT_EQ(mouth->EffectPoint(), engine.FindByPath("Model")->transform());
    EXPECT_EQ(mouth->GetComponent<CantEatTitle>()->CantEat, (std::vector<FoodEnum>{FoodEnum::water, FoodEnum::fire}));
    EXPECT_FALSE(engine.FindByPath("Model/Body/Tou")->GetComponent<CharaTouVessel>()->canHitVessel);

    // A holder without a character lists every body part below it, nested ones too.
    auto* model = engine.FindByPath("Model")->GetComponent<RenModel>();
    // Tou sits under Body, not directly under the model, so its entry appears only if the search
    // goes through all levels.
    auto& dic = model->ChildCharaVesselDic();
    for (_MyTitleEnum kind : {_MyTitleEnum::characters_hand, _MyTitleEnum::character_Mouth, _MyTitleEnum::characters_body,
                              _MyTitleEnum::characters_Tou, _MyTitleEnum::characters_Wing})
        EXPECT_EQ(dic[kind].size(), 1u) << engine::EnumName(kind);
    model->SetChildCharaVesselDic({});
    EXPECT_EQ(model->ChildCharaVesselDic()[_MyTitleEnum::characters_Tou].size(), 1u) << "assigning has no effect";
}

using BodyVesselTest = BodyPartsWorld;

TEST_F(BodyVesselTest, TheBodyTakesNothingAndSwitchesTheClothesHolderWithItself) {
    Character* c = Figure("Shizi", {0, 0, 0});
    engine::GameObject* b = Obj("Body", c->gameObject());
    // The hit point lies two levels down and is built before the component is added, so it is
    // there whenever the body looks for it.
    engine::GameObject* point = Obj("HitBodyPoint", Obj("Inner", b));
    auto* body = b->AddComponent<CharaBodyVessel>();
    EXPECT_EQ(body->HitPointTf(), point->transform()) << "found below the body";
    EXPECT_FALSE(body->CanInVessel(Item("Shirt", {0, 0, 0})));
    body->SetVesselCanUse(false);
    EXPECT_FALSE(body->canHitVessel);
    // The clothes flag belongs to the character, so the body has to pass its own switch on in both
    // directions.
    EXPECT_FALSE(c->clothesCanUse);
    body->SetVesselCanUse(true);
    EXPECT_TRUE(c->clothesCanUse);
}

TEST_F(BodyVesselTest, AHoldingHandOnAMannequinReturnsItsItemAtTheMannequinHeight) {
    engine::GameObject* model = Obj("Model", LocRoot()->gameObject());
    model->transform()->SetPosition({0, 2, 0});
    model->AddComponent<RenModel>();
    engine::GameObject* arms = Obj("Arms", model);
    // The model stands at y 2 and the arms 1 above it, so the hand is at y 3. The two heights
    // differ so that the test can tell which one the return uses.
    arms->transform()->SetLocalPosition({0, 1, 0});
    auto* hand = Obj("LArm", arms)->AddComponent<CharaHandVessel>();
    hand->maxCount = 1;
    Frame();
    Toys* toy = Item("Toy", {0, 3, 0});
    hand->InVessel(toy, 0.7f, false);
    Seconds(0.3f);
    // A narrow ledge one unit left of the toy, at the model's height of 2 and not the hand's 3. It
    // takes only what is dropped right onto it, so ending up there proves where the returned toy
    // was let go.
    Vessel* ledge = Ledge("Ledge", {toy->transform()->position().x - 1, 2});
    hand->SetEmpty();
    EXPECT_EQ(toy->parentVessel.Get(), ledge);
}

}  // namespace
