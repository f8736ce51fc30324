/*
 * Loads one scene from JSON text and checks that the values written there arrive in the fields of
 * the pouring props. The path runs from registration, which makes the component types known by
 * name, through a scene builder that hands the parsed document to the reader, to lookups by object
 * path. It covers plain values, enums given by name, lists, nested entries, colours and references
 * between objects. Registration has to come before the load.
 */
#include <gtest/gtest.h>

#include "engine/asset/Registry.h"
#include "engine/asset/SceneReader.h"
#include "engine/core/Core.h"
#include "engine/data/Data.h"
#include "engine/particles/Particles.h"
#include "engine/render/SpriteRenderer.h"
#include "play/Registration.h"
#include "props/Registration.h"
#include "props/pourers/ColorOfSoup.h"
#include "props/pourers/ColorSoupVessel.h"
#include "props/pourers/JuiceFruit.h"
#include "props/pourers/JuiceMachine.h"
#include "props/pourers/Kettle.h"
#include "props/pourers/PotColor.h"
#include "props/pourers/SpoonItem.h"
#include "props/pourers/StackFood_FoodItem.h"
#include "props/pourers/StackFood_StackTarget.h"
#include "props/pourers/Topple.h"
#include "props/pourers/WaterMechine.h"
#include "props/pourers/WaterPool.h"

using namespace engine;

namespace {

// The scene is loaded switched off, so no hook overwrites what the file set.
TEST(PourersRegistrationTest, ASceneFileSetsTheFieldsByName) {
    RegisterPlayCore();
    RegisterProps();
    Preferences::Install(nullptr);
    Engine engine;
    // An "id" marks an object that a "ref" elsewhere points to. A bare ref stands for the object
    // itself, while one with a "type" stands for that component on it: {"ref": 2} is the Stream
    // object, and {"ref": 5, "type": "SpriteRenderer"} is the renderer on Juice. The field names
    // must match the registered names letter for letter, odd spellings included.
    const Json doc = Json::parse(R"({"name": "Main", "roots": [{"name": "Off", "active": false, "children": [
        {"name": "Kettle", "components": [{"type": "Kettle", "f": {
            "waterName": "milk", "dragSoundType": "dropWater", "foodEnums": ["water", "soup"]}}]},
        {"id": 1, "name": "Can"},
        {"name": "Topple", "components": [{"type": "Topple", "f": {
            "dragRotateTf": {"ref": 1}, "DragRotate_Z": 30, "holdDuration": 0.25, "hitEnum": ["fire"]}}]},
        {"id": 2, "name": "Stream"},
        {"name": "Machine", "components": [{"type": "WaterMechine", "f": {"waterName": "coffee", "water_Tf": {"ref": 2}}}]},
        {"id": 3, "name": "Water"}, {"id": 4, "name": "Puddle"},
        {"name": "Tap", "components": [{"type": "WaterPool", "f": {"water": {"ref": 3}, "pool": {"ref": 4}, "isOpenWater": true}}]},
        {"id": 5, "name": "Juice", "components": [{"type": "SpriteRenderer"}]},
        {"id": 6, "name": "Holder", "components": [{"type": "Vessel", "f": {"Mytitle": "CoffeeKettle"}}]},
        {"name": "Press", "components": [{"type": "JuiceMachine", "f": {
            "Mytitle": "juiceFruit", "juiceSR": {"ref": 5, "type": "SpriteRenderer"}, "juiceKettleVessel": {"ref": 6, "type": "Vessel"},
            "nowJuiceType": "grape_Purple",
            "juiceInfos": [{"juiceFruitType": "mango_green", "juiceColor": "#00FF00"}, {"juiceFruitType": "orange"}]}}]},
        {"name": "Fruit", "components": [{"type": "JuiceFruit", "f": {"juiceFruitType": "mango_green"}}]},
        {"name": "Pot", "components": [{"type": "PotColor", "f": {"startcolor": ["#FF0000", [0, 0, 1, 1]]}}],
         "children": [{"name": "ColorOfSoup", "components": [{"type": "ColorOfSoup", "f": {"Mytitle": "trash", "pointCount": 1}}]}]},
        {"name": "Spoon", "components": [{"type": "SpoonItem", "f": {"ColorEnums": ["soup"], "IsSoup": true}}]},
        {"id": 7, "name": "Steam", "components": [{"type": "ParticleSystem"}]},
        {"name": "Tint", "components": [{"type": "ColorSoupVessel", "f": {
            "hotSmokePart": {"ref": 7, "type": "ParticleSystem"}, "soupColor": "#0000FF", "Mytitle": "food"}}]},
        {"name": "Layer", "components": [{"type": "StackFood_FoodItem", "f": {"stackedMoveY": 0.4, "canRebuild": true}}]},
        {"name": "Base", "components": [{"type": "StackFood_StackTarget", "f": {"nextFoodY": 0.25}}]}]}]})");
    // The lambda holds `doc` by reference, so the document has to outlive the load. Each build
    // gets a fresh ReadContext, so nothing is carried over from an earlier one.
    engine.RegisterSceneBuilder("Main", [&doc](Scene& scene) {
        ReadContext ctx;
        return SceneReader::BuildScene(scene, doc, ctx);
    });
    // The lookups below need the scene, so a failed load ends the test here.
    ASSERT_NE(engine.LoadSceneNow("Main"), nullptr);
    // T appears only in the result, so the compiler cannot deduce it and callers have to write
    // find.operator()<T>(path). The path must name an existing object, because the result is used
    // at once. The lookup also has to reach objects under a root that is switched off.
    auto find = [&engine]<class T>(const char* path) { return engine.FindByPath(path)->GetComponent<T>(); };

    auto* kettle = find.operator()<Kettle>("Off/Kettle");
    // A component that was not created comes back null, so this stops the test before its fields
    // are read.
    ASSERT_NE(kettle, nullptr);
    EXPECT_EQ(kettle->waterName, "milk");
    EXPECT_EQ(kettle->dragSoundType, SoundType::dropWater);
    // The list must keep the order of the file as well as its contents.
    EXPECT_EQ(kettle->foodEnums, (std::vector<FoodEnum>{FoodEnum::water, FoodEnum::soup}));
    auto* topple = find.operator()<Topple>("Off/Topple");
    ASSERT_NE(topple, nullptr);
    // Compared by address, so the reference must lead to this very object and not just to one of
    // the same name.
    EXPECT_EQ(topple->dragRotateTf.Get(), engine.FindByPath("Off/Can"));
    EXPECT_FLOAT_EQ(topple->DragRotate_Z, 30);
    EXPECT_FLOAT_EQ(topple->holdDuration, 0.25f);
    EXPECT_EQ(topple->hitEnum, std::vector<FoodEnum>{FoodEnum::fire});
    auto* machine = find.operator()<WaterMechine>("Off/Machine");
    ASSERT_NE(machine, nullptr);
    EXPECT_EQ(machine->waterName, "coffee");
    EXPECT_EQ(machine->water_Tf.Get(), engine.FindByPath("Off/Stream"));
    auto* tap = find.operator()<WaterPool>("Off/Tap");
    ASSERT_NE(tap, nullptr);
    EXPECT_EQ(tap->water.Get(), engine.FindByPath("Off/Water"));
    EXPECT_EQ(tap->pool.Get(), engine.FindByPath("Off/Puddle"));
    EXPECT_TRUE(tap->isOpenWater);

    auto* press = find.operator()<JuiceMachine>("Off/Press");
    ASSERT_NE(press, nullptr);
    EXPECT_EQ(press->Mytitle, _MyTitleEnum::juiceFruit) << "the container's own fields too";
    // A typed reference must resolve to the component, which is why the expected value is looked
    // up as a SpriteRenderer.
    EXPECT_EQ(press->juiceSR.Get(), find.operator()<SpriteRenderer>("Off/Juice"));
    EXPECT_EQ(press->juiceKettleVessel.Get(), find.operator()<Vessel>("Off/Holder"));
    EXPECT_EQ(press->nowJuiceType, JuiceMachine::JuiceFruitType::grape_Purple);
    ASSERT_EQ(press->juiceInfos.size(), 2u);
    EXPECT_EQ(press->juiceInfos[0].juiceFruitType, JuiceMachine::JuiceFruitType::mango_green);
    // The text gives only red, green and blue, so alpha is expected to be 1.
    EXPECT_EQ(press->juiceInfos[0].juiceColor, (Color{0, 1, 0, 1}));
    EXPECT_EQ(press->juiceInfos[1].juiceColor, Color::White()) << "an entry's colour defaults to white";
    EXPECT_EQ(find.operator()<JuiceFruit>("Off/Fruit")->juiceFruitType, JuiceMachine::JuiceFruitType::mango_green);

    auto* pot = find.operator()<PotColor>("Off/Pot");
    ASSERT_NE(pot, nullptr);
    // Both ways of writing a colour may stand in one list: "#FF0000" and [0, 0, 1, 1] become
    // opaque red and opaque blue.
    EXPECT_EQ(pot->startcolor, (std::vector<Color>{{1, 0, 0, 1}, {0, 0, 1, 1}}));
    // This one sits a level deeper, so it also shows that children of an object that has
    // components are read.
    auto* opening = find.operator()<ColorOfSoup>("Off/Pot/ColorOfSoup");
    ASSERT_NE(opening, nullptr);
    EXPECT_EQ(opening->Mytitle, _MyTitleEnum::trash);
    auto* spoon = find.operator()<SpoonItem>("Off/Spoon");
    ASSERT_NE(spoon, nullptr);
    EXPECT_EQ(spoon->ColorEnums, std::vector<FoodEnum>{FoodEnum::soup});
    EXPECT_TRUE(spoon->IsSoup);
    auto* tint = find.operator()<ColorSoupVessel>("Off/Tint");
    ASSERT_NE(tint, nullptr);
    EXPECT_EQ(tint->hotSmokePart.Get(), find.operator()<ParticleSystem>("Off/Steam"));
    EXPECT_EQ(tint->soupColor, (Color{0, 0, 1, 1}));
    auto* layer = find.operator()<StackFood_FoodItem>("Off/Layer");
    ASSERT_NE(layer, nullptr);
    EXPECT_FLOAT_EQ(layer->stackedMoveY, 0.4f);
    EXPECT_TRUE(layer->canRebuild) << "and the food's";
    EXPECT_FLOAT_EQ(find.operator()<StackFood_StackTarget>("Off/Base")->nextFoodY, 0.25f);
}

}  // namespace
