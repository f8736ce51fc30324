/*
 * Loads a scene from inline JSON through a registered builder and checks that the Vessel fields
 * arrive as written: enums by the names of their values, the rest as numbers, flags or a vector. A
 * second object shows that a component can be listed without any fields.
 */
#include <gtest/gtest.h>

#include "engine/asset/Registry.h"
#include "engine/asset/SceneReader.h"
#include "engine/core/Core.h"
#include "engine/data/Data.h"
#include "play/MyGroundLine.h"
#include "play/Registration.h"
#include "play/Vessel.h"

using namespace engine;

namespace {

TEST(VesselRegistrationTest, ASceneFileSetsEveryContainerFieldByName) {
    // Registration comes before the load, since the scene refers to its component types by name
    // only.
    RegisterPlayCore();
    Preferences::Install(nullptr);
    Engine engine;
    const Json doc = Json::parse(R"({"name": "Main", "roots": [
        {"id": 1, "name": "Rock", "components": [
            {"type": "Vessel", "f": {"Mytitle": "chair", "maxCount": 3, "pointCount": 2, "putInEase": "Linear",
                "howDoWenSetFull": "useEndPos", "endPos": [1, -2, 0], "ObjInVessel": false, "limitWidth": true,
                "limitHeight": true, "onlyInclude": true, "zBaseType": "posY", "getXType": "nearby",
                "canOverride": false}}]},
        {"id": 2, "name": "Tools", "components": [{"type": "MyGroundLine"}, {"type": "HitSth"}]}]})");
    // The lambda keeps a reference to doc and runs inside LoadSceneNow, so doc has to be alive at
    // that call.
    engine.RegisterSceneBuilder("Main", [&doc](Scene& scene) {
        ReadContext ctx;
        return SceneReader::BuildScene(scene, doc, ctx);
    });
    ASSERT_NE(engine.LoadSceneNow("Main"), nullptr);
    auto* v = engine.FindByPath("Rock")->GetComponent<Vessel>();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->Mytitle, _MyTitleEnum::chair);
    EXPECT_EQ(v->maxCount, 3);
    EXPECT_EQ(v->pointCount, 2);
    EXPECT_EQ(v->putInEase, Ease::Linear);
    EXPECT_EQ(v->howDoWenSetFull, SetFull::useEndPos);
    EXPECT_EQ(v->endPos, Vector3(1, -2, 0));
    EXPECT_FALSE(v->ObjInVessel);
    EXPECT_TRUE(v->limitWidth);
    EXPECT_TRUE(v->limitHeight);
    EXPECT_TRUE(v->onlyInclude);
    EXPECT_EQ(v->zBaseType, InVesselZBaseType::posY);
    EXPECT_EQ(v->getXType, InVesselXType::nearby);
    EXPECT_FALSE(v->canOverride);
    // The entries under Tools have no "f" block, so the type name alone is enough to create the
    // component.
    EXPECT_NE(engine.FindByPath("Tools")->GetComponent<MyGroundLine>(), nullptr);
}

}  // namespace
