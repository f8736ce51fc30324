/*
 * Builds one engine from a scene written as JSON text and checks that the values in it arrive in
 * the fields of the food and furniture components. The component types are registered first, then
 * a builder hands the parsed text to SceneReader, and loading "Main" runs it. After that the
 * objects are looked up by path and their fields compared with the text, so the JSON and the
 * checks below have to be changed together.
 */
#include <gtest/gtest.h>

#include "engine/asset/Registry.h"
#include "engine/asset/SceneReader.h"
#include "engine/core/Core.h"
#include "engine/data/Data.h"
#include "play/Registration.h"
#include "props/Registration.h"
#include "props/food/EndToTargetVessel.h"
#include "props/food/Food_CustomGrow.h"
#include "props/food/GoodsInSand.h"
#include "props/food/Toy_CustomOriginPoint.h"
#include "props/furniture/OpenCloseDrawer.h"
#include "props/furniture/OpenCloseShelf.h"
#include "props/furniture/SwitchScreen.h"
#include "props/furniture/TakePicture.h"
#include "props/furniture/ToiletPaper.h"

using namespace engine;

namespace {

// The scene is loaded switched off, so no hook overwrites what the file set.
TEST(FoodAndFurnitureRegistrationTest, ASceneFileSetsTheFieldsTheBundledWorldLeavesAtTheirDefaults) {
    // The JSON names its components by type strings, so both registrations come before the load
    // that has to resolve them.
    RegisterPlayCore();
    RegisterProps();
    Preferences::Install(nullptr);
    Engine engine;
    // Enums are written by name and vectors as three-number arrays. The reference in Funnel gives
    // the object id 1 and the type "Vessel", not the component's own id 2, so it covers finding a
    // component through its object.
    const Json doc = Json::parse(R"({"name": "Main", "roots": [{"name": "Off", "active": false, "children": [
        {"name": "Fig", "components": [{"type": "Food_CustomGrow", "f": {"rebPointType": "center", "isDropAnim": false,
            "canRebuild": false}}]},
        {"name": "Shell", "components": [{"type": "GoodsInSand", "f": {"maskY_W": -2.5, "distortionMagnitude": 0.2,
            "distortionInverseWaveLength": 1.5}}]},
        {"id": 1, "name": "Plate", "components": [{"type": "Vessel", "id": 2}]},
        {"name": "Funnel", "components": [{"type": "EndToTargetVessel", "f": {"targetVessel": {"ref": 1, "type": "Vessel"},
            "isReInVessel": true, "maxCount": 3}}]},
        {"name": "Kite", "components": [{"type": "Toy_CustomOriginPoint", "f": {"specialVesselType": "chair"}}]},
        {"name": "Curtain", "components": [{"type": "OpenCloseShelf", "f": {"isOpened": true, "canUse": false,
            "openShlf_Sound": "openShelf", "closeShlf_Sound": "closeShelf"}}]},
        {"name": "Desk", "components": [{"type": "OpenCloseDrawer", "f": {"isOpened": true,
            "openStateLocalPos": [1, 2, 3], "closeStateLocalPos": [4, 5, 6]}}]},
        {"name": "Telly", "components": [{"type": "SwitchScreen", "f": {"nowIndex": 2, "canClickDis": 0.4}}]},
        {"name": "Roll", "components": [{"type": "ToiletPaper", "f": {"maxCount": 4, "startLocalPos": [0, 1, 0],
            "endLocalPos": [0, -1, 0]}}]},
        {"name": "Camera", "components": [{"type": "TakePicture", "f": {"endLocalX": -0.5, "ignoreUI": true}}]}]}]})");
    // The builder holds doc by reference, so doc has to live until the load has run.
    engine.RegisterSceneBuilder("Main", [&doc](Scene& scene) {
        ReadContext ctx;
        return SceneReader::BuildScene(scene, doc, ctx);
    });
    // An assertion, because the lookups below need a loaded scene.
    ASSERT_NE(engine.LoadSceneNow("Main"), nullptr);
    // "Fig" becomes "Off/Fig". The result is used without a null check, so an object renamed in
    // the JSON has to be renamed in its lookup too.
    auto find = [&engine](const char* path) { return engine.FindByPath(std::string("Off/") + path); };

    auto* fig = find("Fig")->GetComponent<Food_CustomGrow>();
    EXPECT_EQ(fig->rebPointType, Food_CustomGrow::RebuildPointType::center);
    EXPECT_FALSE(fig->isDropAnim);
    EXPECT_FALSE(fig->canRebuild) << "the base fields come along";
    auto* sand = find("Shell")->GetComponent<GoodsInSand>();
    EXPECT_FLOAT_EQ(sand->maskY_W, -2.5f);
    EXPECT_FLOAT_EQ(sand->distortionMagnitude, 0.2f);
    EXPECT_FLOAT_EQ(sand->distortionInverseWaveLength, 1.5f);
    auto* funnel = find("Funnel")->GetComponent<EndToTargetVessel>();
    // Compares addresses: the reference must lead to the very Vessel that sits on Plate, not to an
    // equal one.
    EXPECT_EQ(funnel->targetVessel.Get(), find("Plate")->GetComponent<Vessel>());
    EXPECT_TRUE(funnel->isReInVessel);
    EXPECT_EQ(funnel->maxCount, 3);
    EXPECT_EQ(find("Kite")->GetComponent<Toy_CustomOriginPoint>()->specialVesselType, _MyTitleEnum::chair);
    auto* curtain = find("Curtain")->GetComponent<OpenCloseShelf>();
    EXPECT_TRUE(curtain->isOpened);
    EXPECT_FALSE(curtain->canUse);
    EXPECT_EQ(curtain->openShlf_Sound, SoundType::openShelf);
    EXPECT_EQ(curtain->closeShlf_Sound, SoundType::closeShelf);
    auto* desk = find("Desk")->GetComponent<OpenCloseDrawer>();
    EXPECT_TRUE(desk->isOpened);
    // Small whole numbers are exact in a float, so the vectors can be compared without a
    // tolerance.
    EXPECT_EQ(desk->openStateLocalPos, (Vector3{1, 2, 3}));
    EXPECT_EQ(desk->closeStateLocalPos, (Vector3{4, 5, 6}));
    auto* telly = find("Telly")->GetComponent<SwitchScreen>();
    // Telly lists no pictures, yet index 2 stays as written because its object is inactive.
    EXPECT_EQ(telly->nowIndex, 2);
    EXPECT_FLOAT_EQ(telly->canClickDis, 0.4f);
    auto* roll = find("Roll")->GetComponent<ToiletPaper>();
    EXPECT_EQ(roll->maxCount, 4);
    EXPECT_EQ(roll->startLocalPos, (Vector3{0, 1, 0}));
    EXPECT_EQ(roll->endLocalPos, (Vector3{0, -1, 0}));
    auto* cam = find("Camera")->GetComponent<TakePicture>();
    EXPECT_FLOAT_EQ(cam->endLocalX, -0.5f);
    EXPECT_TRUE(cam->ignoreUI);
}

}  // namespace
