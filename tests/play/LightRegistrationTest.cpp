/*
 * Builds a scene from JSON text and checks that the values and references in it reach the matching
 * fields of the light components. The component types are registered first, then a scene builder
 * is given to the engine, and loading the scene runs it. After the load each object is found by
 * its path and its fields are read back.
 */
#include <gtest/gtest.h>

#include "engine/asset/Registry.h"
#include "engine/asset/SceneReader.h"
#include "engine/core/Core.h"
#include "engine/data/Data.h"
#include "engine/physics/BoxCollider2D.h"
#include "play/MyGlobalLight.h"
#include "play/OpenLight.h"
#include "play/OpenLightDB.h"
#include "play/Registration.h"
#include "play/SceneWeather.h"
#include "play/Sun_Btn.h"

using namespace engine;

namespace {

// The values differ from what an untouched component shows, so a name that fails to match is
// noticed. LightTest, for example, gets steps of 0.05 and a limit of 0.75 without setting stepA or
// maxDark, and its OpenLightDB starts with isOpen true.
TEST(LightRegistrationTest, ASceneFileSetsTheLightFieldsByName) {
    RegisterPlayCore();
    Preferences::Install(nullptr);
    Engine engine;
    const Json doc = Json::parse(R"({"name": "Main", "roots": [
        {"id": 1, "name": "MyGlobalLight", "components": [{"type": "MyGlobalLight", "f": {
            "maxDark": 0.6, "stepA": 0.1, "dayNightMultiple": 3}}]},
        {"id": 2, "name": "Lamp", "components": [{"type": "OpenLight", "f": {
            "isLighting": false, "playSound": "bing2", "canClickDis": 0.5}}]},
        {"id": 3, "name": "LampDB", "components": [{"type": "OpenLightDB", "f": {
            "startAnimName": "idle", "isOpenBackPlay": true, "toOpenName": "on", "openedName": "lit",
            "isCloseBackPlay": true, "toCloseName": "off", "closedName": "dark", "isOpen": false}}]},
        {"id": 4, "name": "Wall", "components": [{"type": "BoxCollider2D"}]},
        {"id": 5, "name": "Sun", "components": [{"type": "Sun_Btn", "f": {"wallcoll2D": {"ref": 4}}}]},
        {"id": 6, "name": "Sky"},
        {"id": 7, "name": "Weather", "components": [{"type": "SceneWeather", "f": {"sky_Obj": {"ref": 6}}}]}]})");
    // The builder holds the document by reference, so doc has to stay alive until the load below
    // has run it.
    engine.RegisterSceneBuilder("Main", [&doc](Scene& scene) {
        ReadContext ctx;
        return SceneReader::BuildScene(scene, doc, ctx);
    });
    ASSERT_NE(engine.LoadSceneNow("Main"), nullptr);
    MyGlobalLight* light = engine.FindByPath("MyGlobalLight")->GetComponent<MyGlobalLight>();
    ASSERT_NE(light, nullptr);
    EXPECT_FLOAT_EQ(light->maxDark, 0.6f);
    EXPECT_FLOAT_EQ(light->stepA, 0.1f);
    EXPECT_FLOAT_EQ(light->dayNightMultiple, 3);
    OpenLight* lamp = engine.FindByPath("Lamp")->GetComponent<OpenLight>();
    ASSERT_NE(lamp, nullptr);
    EXPECT_FALSE(lamp->isLighting);
    EXPECT_EQ(lamp->playSound, SoundType::bing2);
    EXPECT_FLOAT_EQ(lamp->canClickDis, 0.5f);
    OpenLightDB* db = engine.FindByPath("LampDB")->GetComponent<OpenLightDB>();
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(db->startAnimName, "idle");
    EXPECT_TRUE(db->isOpenBackPlay);
    EXPECT_EQ(db->toOpenName, "on");
    EXPECT_EQ(db->openedName, "lit");
    EXPECT_TRUE(db->isCloseBackPlay);
    EXPECT_EQ(db->toCloseName, "off");
    EXPECT_EQ(db->closedName, "dark");
    EXPECT_FALSE(db->isOpen);
    Sun_Btn* sun = engine.FindByPath("Sun")->GetComponent<Sun_Btn>();
    ASSERT_NE(sun, nullptr);
    // The file refers to object 4, but the field holds a collider, so the reference has to end at
    // that object's BoxCollider2D. The sky field below holds the object itself.
    EXPECT_EQ(sun->wallcoll2D.Get(), engine.FindByPath("Wall")->GetComponent<BoxCollider2D>());
    SceneWeather* weather = engine.FindByPath("Weather")->GetComponent<SceneWeather>();
    ASSERT_NE(weather, nullptr);
    EXPECT_EQ(weather->sky_Obj.Get(), engine.FindByPath("Sky"));
}

}  // namespace
