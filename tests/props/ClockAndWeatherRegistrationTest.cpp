/*
 * Loads a scene from JSON text and checks that clock, lamp and weather components receive their
 * fields by name. The types are registered first, then a scene builder passes the document to the
 * scene reader during the load. The components are found by path under the inactive root and
 * compared value by value. References are checked against the real scene objects, which covers
 * single ones, lists, and lists that lead to a component instead of an object.
 */
#include <gtest/gtest.h>

#include "engine/asset/Registry.h"
#include "engine/asset/SceneReader.h"
#include "engine/core/Core.h"
#include "engine/data/Data.h"
#include "engine/render/SpriteRenderer.h"
#include "play/Registration.h"
#include "props/ChangeWeather.h"
#include "props/OpenLightOrder.h"
#include "props/OpenLight_Spine.h"
#include "props/Registration.h"
#include "props/TellingTime.h"

using namespace engine;

namespace {

// The scene is loaded switched off, so no hook overwrites what the file set.
TEST(ClockAndWeatherRegistrationTest, ASceneFileSetsTheFieldsByName) {
    // Both calls must come before the load, since the reader turns type strings such as
    // TellingTime into components through the registered names.
    RegisterPlayCore();
    RegisterProps();
    Preferences::Install(nullptr);
    Engine engine;
    // Objects carry an id only where something refers to them. The lists day and day_Objs use the
    // same ref form, although one holds renderers and the other holds objects.
    const Json doc = Json::parse(R"({"name": "Main", "roots": [{"name": "Off", "active": false, "children": [
        {"name": "Clock", "components": [{"type": "TellingTime", "f": {"isFinished": false, "canClickDis": 0.5}}]},
        {"id": 1, "name": "Lamp"},
        {"name": "Row", "components": [{"type": "OpenLightOrder", "f": {
            "isLighting": false, "spacing": 0.3, "lightObjs": [{"ref": 1}]}}]},
        {"name": "SpineLamp", "components": [{"type": "OpenLight_Spine", "f": {
            "toOpenName": "on", "toCloseName": "off", "isOpen": false}}]},
        {"id": 2, "name": "Day", "components": [{"type": "SpriteRenderer"}]},
        {"id": 3, "name": "Night", "components": [{"type": "SpriteRenderer"}]},
        {"id": 4, "name": "Sun"}, {"id": 5, "name": "SunPic"}, {"id": 6, "name": "MoonPic"},
        {"id": 7, "name": "Snowman"}, {"id": 8, "name": "Stars"},
        {"name": "Weather", "components": [{"type": "ChangeWeather", "f": {
            "day": [{"ref": 2}], "night": [{"ref": 3}], "day_Objs": [{"ref": 7}], "night_Objs": [{"ref": 8}],
            "haveSunMoon": false, "sun_Spr": {"ref": 5}, "moon_Spr": {"ref": 6}, "sun_Tf": {"ref": 4},
            "sunStartPos": [1, 2, 3], "isFinished": false}}]}]}]})");
    // The document is captured by reference and read when LoadSceneNow runs the builder, so it
    // must still exist then.
    engine.RegisterSceneBuilder("Main", [&doc](Scene& scene) {
        ReadContext ctx;
        return SceneReader::BuildScene(scene, doc, ctx);
    });
    ASSERT_NE(engine.LoadSceneNow("Main"), nullptr);
    auto* clock = engine.FindByPath("Off/Clock")->GetComponent<TellingTime>();
    ASSERT_NE(clock, nullptr);
    EXPECT_FALSE(clock->isFinished);
    EXPECT_FLOAT_EQ(clock->canClickDis, 0.5f);
    auto* row = engine.FindByPath("Off/Row")->GetComponent<OpenLightOrder>();
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->isLighting);
    EXPECT_FLOAT_EQ(row->spacing, 0.3f);
    // The size is asserted before the element is read, because indexing an empty vector is
    // undefined; the weather lists below follow the same order.
    ASSERT_EQ(row->lightObjs.size(), 1u);
    EXPECT_EQ(row->lightObjs[0].Get(), engine.FindByPath("Off/Lamp"));
    auto* spine = engine.FindByPath("Off/SpineLamp")->GetComponent<OpenLight_Spine>();
    ASSERT_NE(spine, nullptr);
    EXPECT_EQ(spine->toOpenName, "on");
    EXPECT_EQ(spine->toCloseName, "off");
    EXPECT_FALSE(spine->isOpen);
    auto* weather = engine.FindByPath("Off/Weather")->GetComponent<ChangeWeather>();
    ASSERT_NE(weather, nullptr);
    ASSERT_EQ(weather->day.size(), 1u);
    // The file names the object with id 2, but the field holds a SpriteRenderer, so the reader has
    // to go from the object to its component.
    EXPECT_EQ(weather->day[0].Get(), engine.FindByPath("Off/Day")->GetComponent<SpriteRenderer>());
    ASSERT_EQ(weather->night.size(), 1u);
    EXPECT_EQ(weather->night[0].Get(), engine.FindByPath("Off/Night")->GetComponent<SpriteRenderer>());
    ASSERT_EQ(weather->day_Objs.size(), 1u);
    // Here the field type is the object itself, so the same kind of ref stays at Snowman.
    EXPECT_EQ(weather->day_Objs[0].Get(), engine.FindByPath("Off/Snowman"));
    ASSERT_EQ(weather->night_Objs.size(), 1u);
    EXPECT_EQ(weather->night_Objs[0].Get(), engine.FindByPath("Off/Stars"));
    EXPECT_FALSE(weather->haveSunMoon);
    EXPECT_EQ(weather->sun_Tf.Get(), engine.FindByPath("Off/Sun"));
    EXPECT_EQ(weather->sun_Spr.Get(), engine.FindByPath("Off/SunPic"));
    EXPECT_EQ(weather->moon_Spr.Get(), engine.FindByPath("Off/MoonPic"));
    // The array [1, 2, 3] fills x, y and z in order, so y is 2.
    EXPECT_FLOAT_EQ(weather->sunStartPos.y, 2);
    EXPECT_FALSE(weather->isFinished);
}

}  // namespace
