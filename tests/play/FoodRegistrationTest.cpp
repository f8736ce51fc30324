/*
 * Builds a scene from JSON text through the scene reader and checks that the named fields reach
 * the components. The types are registered first, then the builder is registered under the scene's
 * name, and loading that name runs it. References are compared with the objects found by path,
 * which shows that ids were turned into live objects.
 */
#include <gtest/gtest.h>

#include "engine/EngineTypes.h"
#include "engine/asset/Registry.h"
#include "engine/asset/SceneReader.h"
#include "engine/core/Core.h"
#include "engine/data/Data.h"
#include "frame/DontDestory.h"
#include "play/BathTub.h"
#include "play/CanInWater_Vessel.h"
#include "play/Cup_HeadEffect.h"
#include "play/Food.h"
#include "play/FoodTitle.h"
#include "play/Registration.h"
#include "play/Trash.h"
#include "play/WaterVessel.h"

using namespace engine;

namespace {

TEST(FoodRegistrationTest, ASceneFileSetsTheFieldsOfCupsFoodTrashAndWaterByName) {
    RegisterEngineTypes();
    RegisterPlayCore();
    Preferences::Install(nullptr);
    // This collection is static and outlives a single test, so entries left by another test would
    // spoil the count of 1 expected below.
    DontDestory::AllFoodTitleColl.clear();
    Engine engine;
    // A ref gives the id of another object, and adding a type picks a component on it. Some refs
    // point forward: the can names its lid, id 5, and the tub names the foam, id 7, before either
    // is declared. The tub also refers to a component on its own object, id 6.
    const Json doc = Json::parse(R"({"name": "Main", "roots": [
        {"id": 1, "name": "Hearts"},
        {"id": 2, "name": "Cup", "components": [
            {"type": "BoxCollider"},
            {"type": "FoodTitle", "f": {"foodType": "soupColor", "canComplate": false, "foodColor": [1, 0.5, 0, 1]}},
            {"type": "Cup_HeadEffect", "f": {"isEmpty": true, "canInTrash": true, "effect": {"ref": 1}}}]},
        {"id": 3, "name": "Pie", "components": [
            {"type": "Food", "f": {"canRebuild_Trash_Eat": false, "startColor": [0, 1, 0, 1]}}]},
        {"id": 4, "name": "Can", "components": [{"type": "Trash", "f": {"gaizi": {"ref": 5}, "Mytitle": "trash"}}],
         "children": [{"id": 5, "name": "Lid"}]},
        {"id": 6, "name": "Pool", "components": [
            {"type": "WaterVessel", "f": {"waterDeep": 1.5, "maskColor": [0, 0, 1, 1], "blendAlpha": 0.25}},
            {"type": "BathTub", "f": {"vessel": {"ref": 6, "type": "WaterVessel"}, "bubble_Part": {"ref": 7}}}],
         "children": [{"id": 7, "name": "Foam"},
                      {"id": 8, "name": "Deck", "components": [{"type": "CanInWater_Vessel"}]}]}]})");
    // The builder holds doc by reference, so doc must still exist whenever the scene is built.
    engine.RegisterSceneBuilder("Main", [&doc](Scene& scene) {
        ReadContext ctx;
        return SceneReader::BuildScene(scene, doc, ctx);
    });
    // Stops here if loading failed, because the lookups below dereference what FindByPath returns.
    ASSERT_NE(engine.LoadSceneNow("Main"), nullptr);

    auto* title = engine.FindByPath("Cup")->GetComponent<FoodTitle>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->foodType, FoodEnum::soupColor);
    EXPECT_FALSE(title->canComplate);
    EXPECT_EQ(title->foodColor, Color(1, 0.5f, 0, 1));
    // The title must be listed after its foodType is read; listed earlier, it would stand under
    // the default kind and this list would be empty.
    EXPECT_EQ(DontDestory::AllFoodTitleColl[FoodEnum::soupColor].size(), 1u) << "listed under the kind the file gives";
    auto* cup = engine.FindByPath("Cup")->GetComponent<Cup_HeadEffect>();
    ASSERT_NE(cup, nullptr);
    EXPECT_TRUE(cup->isEmpty);
    EXPECT_TRUE(cup->canInTrash);
    EXPECT_EQ(cup->effect.Get(), engine.FindByPath("Hearts"));
    auto* pie = engine.FindByPath("Pie")->GetComponent<Food>();
    ASSERT_NE(pie, nullptr);
    EXPECT_FALSE(pie->canRebuild_Trash_Eat);
    auto* can = engine.FindByPath("Can")->GetComponent<Trash>();
    ASSERT_NE(can, nullptr);
    EXPECT_EQ(can->gaizi.Get(), engine.FindByPath("Can/Lid"));
    auto* pool = engine.FindByPath("Pool")->GetComponent<WaterVessel>();
    ASSERT_NE(pool, nullptr);
    EXPECT_FLOAT_EQ(pool->waterDeep, 1.5f);
    EXPECT_EQ(pool->maskColor, Color(0, 0, 1, 1));
    EXPECT_FLOAT_EQ(pool->blendAlpha, 0.25f);
    auto* tub = engine.FindByPath("Pool")->GetComponent<BathTub>();
    ASSERT_NE(tub, nullptr);
    EXPECT_EQ(tub->vessel.Get(), pool);
    EXPECT_EQ(tub->bubble_Part.Get(), engine.FindByPath("Pool/Foam"));
    // The deck's component gives no fields in the file, so only its presence is checked.
    EXPECT_NE(engine.FindByPath("Pool/Deck")->GetComponent<CanInWater_Vessel>(), nullptr);
    // Empties the static collection again so that the title of this scene is not left listed for
    // later tests.
    DontDestory::AllFoodTitleColl.clear();
}

}  // namespace
