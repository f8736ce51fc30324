/*
 * Builds a scene from inline JSON and checks that component types and fields are matched by name,
 * down to enum values, vectors and a stored event call. The text passes through a registered
 * builder and SceneReader, and the Shelf and Ball components are then compared with it. One frame
 * is stepped at the end, because some results show only once the components have run.
 */
#include <gtest/gtest.h>

#include "engine/asset/Registry.h"
#include "engine/asset/SceneReader.h"
#include "engine/core/Core.h"
#include "engine/data/Data.h"
#include "play/Registration.h"
#include "play/Toys.h"
#include "play/Vessel.h"

using namespace engine;

namespace {

TEST(TouchRegistrationTest, ASceneFilePlacesToysAndContainersWithTheirFieldsByName) {
    RegisterPlayCore();
    Preferences::Install(nullptr);
    Engine engine;
    const Json doc = Json::parse(R"({"name": "Main", "roots": [
        {"id": 1, "name": "Shelf", "components": [
            {"type": "Vessel", "f": {"Mytitle": "shelf", "maxCount": 2, "canOverride": false}}],
         "children": [
            {"id": 2, "name": "Ball", "components": [
                {"type": "BoxCollider"},
                {"type": "Toys", "f": {"canMove": true, "offset": [0, 0.2, 0], "ignoreUI": true,
                    "hitTitles": ["ground", "shelf"], "canRebuild": true, "canInTrash": true,
                    "isUpHitAllVessel": false, "startInVessel": true, "startScale": [2, 2, 1],
                    "DragRotateZ": 15, "MyOnTouchClick": {"calls": [{"target": {"ref": 2, "type": "Toys"}, "method": "Toys.SetCanDrag", "arg": false}]}}}]}]}]})");
    // The builder is only stored here and runs when "Main" is loaded, so the types it names must
    // have been registered before that.
    engine.RegisterSceneBuilder("Main", [&doc](Scene& scene) {
        ReadContext ctx;
        return SceneReader::BuildScene(scene, doc, ctx);
    });
    ASSERT_NE(engine.LoadSceneNow("Main"), nullptr);
    auto* shelf = engine.FindByPath("Shelf")->GetComponent<Vessel>();
    auto* ball = engine.FindByPath("Shelf/Ball")->GetComponent<Toys>();
    ASSERT_NE(shelf, nullptr);
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(shelf->Mytitle, _MyTitleEnum::shelf);
    EXPECT_EQ(shelf->maxCount, 2);
    EXPECT_FALSE(shelf->canOverride);
    EXPECT_TRUE(ball->canMove);
    EXPECT_TRUE(ball->ignoreUI);
    EXPECT_FLOAT_EQ(ball->offset.y, 0.2f);
    EXPECT_TRUE(ball->canRebuild);
    EXPECT_FALSE(ball->isUpHitAllVessel);
    EXPECT_TRUE(ball->startInVessel);
    EXPECT_FLOAT_EQ(ball->DragRotateZ, 15);
    ASSERT_EQ(ball->MyOnTouchClick.GetPersistentEventCount(), 1);
    // The stored call targets object 2, the ball itself, so invoking the event runs
    // Toys.SetCanDrag with false, and that shows in canTouch.
    ball->MyOnTouchClick.Invoke();
    EXPECT_FALSE(ball->canTouch);
    // A stored start scale is kept; the trash goes in as the list is read.
    engine.Step(1.0f / 60);
    EXPECT_EQ(ball->startScale, Vector3(2, 2, 1));
    EXPECT_EQ(ball->hitTitles, (std::vector<_MyTitleEnum>{_MyTitleEnum::ground, _MyTitleEnum::shelf, _MyTitleEnum::trash}));
    // The ball is a child of Shelf and has startInVessel set, so after the step that shelf is the
    // container holding it.
    EXPECT_EQ(ball->parentVessel.Get(), shelf);
}

}  // namespace
