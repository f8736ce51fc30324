/*
 * Loads a small scene from JSON and checks that components registered by name are created with
 * their fields filled in. Both registration calls come first, since the reader finds a component
 * type by its name. The scene is then built by a registered builder, and the camera size and
 * adapter fields are read back from the loaded objects.
 */
#include <gtest/gtest.h>

#include "engine/EngineTypes.h"
#include "engine/asset/Registry.h"
#include "engine/asset/SceneReader.h"
#include "engine/camera/Camera.h"
#include "engine/core/Core.h"
#include "frame/BaseAdapter.h"
#include "frame/PeripheryRegistration.h"

using namespace engine;

namespace {

TEST(PeripheryRegistrationTest, SceneFieldsAreInPlaceBeforeTheComponentsWake) {
    RegisterEngineTypes();
    RegisterFramePeriphery();
    Engine engine;
    // Must precede the load, because the camera is fitted to the screen while the scene comes up.
    // Keeping the width of a 1920 by 1080 view at 1440 pixels gives 5.4 * 1920 / 1440 = 7.2, and
    // this needs isExpand to be set before the component wakes.
    Screen::Set(1440, 1080);
    const Json doc = Json::parse(R"({"name": "Main", "roots": [
        {"id": 1, "name": "Cam", "components": [
            {"type": "Camera", "f": {"orthographicSize": 5.4}},
            {"type": "CamMatchWidth", "f": {"isExpand": true}}]},
        {"id": 2, "name": "List", "components": [
            {"type": "BaseAdapter", "f": {"type": 1, "rate": 4}}]}]})");
    engine.RegisterSceneBuilder("Main", [&doc](Scene& scene) {
        ReadContext ctx;
        return SceneReader::BuildScene(scene, doc, ctx);
    });
    ASSERT_NE(engine.LoadSceneNow("Main"), nullptr);
    EXPECT_NEAR(engine.FindByPath("Cam")->GetComponent<Camera>()->orthographicSize, 7.2f, 1e-5f);
    auto* adapter = engine.FindByPath("List")->GetComponent<BaseAdapt::BaseAdapter>();
    ASSERT_NE(adapter, nullptr);
    // The type inside the field block is the adapter's own field, separate from the component type
    // beside it, and its number 1 reads as Constantly.
    EXPECT_EQ(adapter->type, BaseAdapt::CreateType::Constantly);
    EXPECT_EQ(adapter->rate, 4);
    // These are only looked up by name; none of them is created here.
    for (const char* name :
         {"NotchScreen", "NotchScreen_Cam", "UI_Control_ScrollFlow", "UI_Control_ScrollFlow_Item", "TextSpacing",
          "SetHintLanguage", "SetLanguage_DB", "ScreenShotToPng", "CameraUtil", "CameTaget", "ShakeCamera", "scale",
          "SpriteAlpha", "Translate", "UIChange", "Rotate_Util", "Destroy", "LoadingPanel", "ModelButton",
          "ModelDrag", "SpriteDrag", "SpriteButton", "MyUIBtn", "LoadingScene"})
        EXPECT_NE(ComponentRegistry::Get().Find(name), nullptr) << name;
}

}  // namespace
