/*
 * Loads a scene whose JSON places the manager components on one object and checks that they become
 * the managers in use. Registration comes before the load, because the scene reader looks
 * component types up by name. The helpers that the scene does not place are only looked up in the
 * registry.
 */
#include <gtest/gtest.h>

#include "engine/asset/Registry.h"
#include "engine/asset/SceneReader.h"
#include "engine/core/Core.h"
#include "frame/DrawGuides.h"
#include "frame/GameObjectPool.h"
#include "frame/MyEvent.h"
#include "frame/Registration.h"

using namespace engine;

namespace {

TEST(FrameKernelRegistrationTest, SceneFilesCanPlaceTheManagers) {
    RegisterFrameKernel();
    Engine engine;
    const Json doc = Json::parse(R"({"name": "Main", "roots": [
        {"id": 1, "name": "Managers", "components": [
            {"type": "GameObjectPool"}, {"type": "MyEvent"},
            {"type": "DrawGuides", "f": {"color": [1, 0, 0, 1]}}]}]})");
    // The builder holds doc by reference, so doc has to live until the load below has run.
    engine.RegisterSceneBuilder("Main", [&doc](Scene& scene) {
        ReadContext ctx;
        return SceneReader::BuildScene(scene, doc, ctx);
    });
    ASSERT_NE(engine.LoadSceneNow("Main"), nullptr);
    GameObject* managers = engine.FindByPath("Managers");
    ASSERT_NE(managers, nullptr);
    // Instance() must return the component placed by the scene and not make a second one beside
    // it.
    EXPECT_EQ(GameObjectPool::Instance(), managers->GetComponent<GameObjectPool>());
    EXPECT_EQ(MyEvent::Instance(), managers->GetComponent<MyEvent>());
    ASSERT_NE(managers->GetComponent<DrawGuides>(), nullptr);
    // The four numbers in the scene are red, green, blue and alpha.
    EXPECT_EQ(managers->GetComponent<DrawGuides>()->color, (Color{1, 0, 0, 1}));
    for (const char* name : {"CoroutineHelper", "DelayToInvoke", "FindHelper", "MyHelper", "CommonUtil", "UI_Util",
                             "MyPath", "AudionManager"})
        EXPECT_NE(ComponentRegistry::Get().Find(name), nullptr) << name;
}

}  // namespace
