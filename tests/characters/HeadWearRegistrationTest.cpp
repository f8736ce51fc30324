/*
 * Loads a scene written as JSON text and checks that it becomes live head-wear and make-up
 * components: enum names turn into enum values, references into objects, and lookups among
 * colliders and children give the right result. Type registration comes first, then a scene
 * builder under the name the load asks for, then one frame, and after that the fields are read
 * back.
 */
#include <gtest/gtest.h>

#include "characters/HuaZhuang.h"
#include "characters/Registration.h"
#include "characters/TouShi_MianMo.h"
#include "characters/TouShi_WithBackHair.h"
#include "engine/EngineTypes.h"
#include "engine/asset/Registry.h"
#include "engine/asset/SceneReader.h"
#include "engine/core/Core.h"
#include "engine/data/Data.h"
#include "engine/physics/BoxCollider.h"
#include "play/Registration.h"

using namespace engine;

namespace {

TEST(HeadWearRegistrationTest, ASceneFileSetsHeadWearAndTheMakeUpToolByName) {
    RegisterEngineTypes();
    RegisterPlayCore();
    RegisterCharacters();
    Preferences::Install(nullptr);
    Engine engine;
    const Json doc = Json::parse(R"({"name": "Main", "roots": [
        {"name": "Mask", "components": [{"type": "BoxCollider"}, {"type": "BoxCollider", "f": {"size": [2, 1, 1]}},
            {"type": "TouShi_MianMo", "f": {"touShiTypes": ["eyeMask", "faceMask"], "maskHold": {"ref": "hold"},
                                            "canRebuild": true}}],
         "children": [{"id": "hold", "name": "MaskHold"},
                      {"name": "MaskInFace", "active": false, "components": [{"type": "SpriteRenderer"}]}]},
        {"name": "Wig", "components": [{"type": "BoxCollider"},
            {"type": "TouShi_WithBackHair", "f": {"touShiTypes": ["hat"], "backHair": {"ref": "hair"}}}],
         "children": [{"id": "hair", "name": "BackHair"}]},
        {"name": "Brush", "components": [{"type": "BoxCollider"},
            {"type": "HuaZhuang", "f": {"dragPlaySound": "paint1", "isHitAllVessel": false}}],
         "children": [{"name": "huaZhuangPoint"}]}]})");
    // The builder captures doc by reference, so doc must outlive the load that runs it; here
    // LoadSceneNow is called in the same scope.
    engine.RegisterSceneBuilder("Main", [&doc](Scene& scene) {
        ReadContext ctx;
        return SceneReader::BuildScene(scene, doc, ctx);
    });
    ASSERT_NE(engine.LoadSceneNow("Main"), nullptr);
    // A frame passes before the checks, since some concern fields the document leaves out:
    // tou_Coll, maskInFaceSR and huaZhuangPoint have to be found by the components on their own
    // object and its children.
    engine.Step(1.0f / 60);
    auto* mask = engine.FindByPath("Mask")->GetComponent<TouShi_MianMo>();
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->touShiTypes, (std::vector<TouShiType>{TouShiType::eyeMask, TouShiType::faceMask}));
    EXPECT_EQ(mask->maskHold.Get(), engine.FindByPath("Mask/MaskHold"));
    EXPECT_TRUE(mask->canRebuild);
    ASSERT_TRUE(mask->tou_Coll) << "the second collider is the worn picking area";
    // GetComponent gives the first collider, so a tou_Coll that is set and differs from it is the
    // second of the mask's two.
    EXPECT_NE(mask->tou_Coll.Get(), mask->GetComponent<BoxCollider>());
    EXPECT_TRUE(mask->tou_Coll->enabled()) << "a loose face mask leaves its colliders as the scene set them";
    EXPECT_NE(mask->maskInFaceSR.Get(), nullptr) << "found on an inactive child";
    auto* wig = engine.FindByPath("Wig")->GetComponent<TouShi_WithBackHair>();
    ASSERT_NE(wig, nullptr);
    EXPECT_EQ(wig->backHair.Get(), engine.FindByPath("Wig/BackHair"));
    EXPECT_FALSE(wig->tou_Coll) << "one collider: no worn picking area";
    auto* brush = engine.FindByPath("Brush")->GetComponent<HuaZhuang>();
    ASSERT_NE(brush, nullptr);
    EXPECT_EQ(brush->dragPlaySound, SoundType::paint1);
    EXPECT_FALSE(brush->isHitAllVessel);
    EXPECT_EQ(brush->huaZhuangPoint.Get(), engine.FindByPath("Brush/huaZhuangPoint"));
}

}  // namespace
