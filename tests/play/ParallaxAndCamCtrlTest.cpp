/*
 * Moves the camera or a simulated mouse by known amounts, runs frames and compares where the
 * parallax layer or camera rig ends up. The parallax test raises the arrival and leaving events
 * itself, since a layer follows the camera only between them. The mouse test writes pointer state
 * into the shared input feed and reads the rig after a drag and again after a second of coasting.
 */
#include <gtest/gtest.h>

#include "engine/input/InputFeed.h"
#include "frame/MyEvent.h"
#include "play/CamCtrl.h"
#include "play/MoveBg.h"
#include "tests/play/PlayWorld.h"

namespace {

constexpr float kDt = 1.0f / 60;

class ParallaxTest : public PlayWorld {
protected:
    // Boot leaves only SelectRoom switched on by default; entering Dungeon switches its root on,
    // so the layers created below it sit in an active hierarchy.
    void SetUp() override {
        PlayWorld::SetUp();
        Boot();
        EnterAndStep(SceneNameType::Dungeon);
    }
    void MoveCamBy(engine::Vector3 d) { cam->transform()->SetPosition(CamPos() + d); }
};

TEST_F(ParallaxTest, ALayerMovesAgainstTheCameraOnlyBetweenArrivalAndLeaving) {
    // A layer moves by minus the camera's move times moveSpeed. From (0, 1, 2), the far layer gets
    // x = 0 - 2 * -0.3 = 0.6 and keeps y; the near one gets x = 0 - 2 * 0.5 = -1 and y = 1 - 1 *
    // 0.5 = 0.5.
    struct Case {
        const char* name;
        float moveSpeed;
        bool justX;
        engine::Vector3 expected;  // after the camera moved by (2, 1)
    } cases[] = {
        {"far layer, x only", -0.3f, true, {0.6f, 1, 2}},
        {"near layer, x and y", 0.5f, false, {-1, 0.5f, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* layer = Obj("Hills", Global()->allSceneObj.at(SceneNameType::Dungeon).Get());
        layer->transform()->SetPosition({0, 1, 2});
        auto* bg = layer->AddComponent<MoveBg>();
        bg->moveSpeed = c.moveSpeed;
        bg->justX = c.justX;
        e.Step(kDt);
        // The test never sets nameType; the layer takes it from the location it stands under.
        ASSERT_EQ(bg->nameType, SceneNameType::Dungeon);

        MoveCamBy({2, 1, 0});
        MyEvent::Instance()->_CloseLoading(SceneNameType::ElvesHole);
        e.Step(kDt);
        EXPECT_EQ(layer->transform()->position(), (engine::Vector3{0, 1, 2})) << "not before its own arrival";

        // The camera has already moved by 2 since the layer was made, but only moves after this
        // event count: the far layer ends at 0.6, not 1.2.
        MyEvent::Instance()->_CloseLoading(SceneNameType::Dungeon);
        MoveCamBy({2, 1, 0});
        e.Step(kDt);
        engine::Vector3 p = layer->transform()->position();
        EXPECT_NEAR(p.x, c.expected.x, 1e-4);
        EXPECT_NEAR(p.y, c.expected.y, 1e-4);
        EXPECT_NEAR(p.z, c.expected.z, 1e-4);

        // Leaving another location leaves it following; leaving its own stops it.
        Root()->lastSceneName = SceneNameType::ElvesHole;
        // The event carries no location, so lastSceneName must be set first to say which one is
        // being left.
        MyEvent::Instance()->_GetMyData();
        EXPECT_TRUE(bg->isInit);
        Root()->lastSceneName = SceneNameType::Dungeon;
        MyEvent::Instance()->_GetMyData();
        // A far layer that still followed would go on to 0.6 + 0.9 = 1.5.
        MoveCamBy({3, 0, 0});
        e.Step(kDt);
        EXPECT_NEAR(layer->transform()->position().x, c.expected.x, 1e-4);
        engine::object::Destroy(layer);
        // The moves of one round add up to 3 in x and 0 in y, so the second case starts from a
        // different camera position.
        MoveCamBy({-4, -2, 0});
        e.Step(kDt);
    }
}

TEST_F(ParallaxTest, TheMouseCameraMoverDragsInXAndZAndCoastsInsideItsCorners) {
    struct Case {
        const char* name;
        bool corners;
        engine::Vector3 afterDrag, afterCoast;
    } cases[] = {
        {"with corners", true, {1, 0, 1}, {5, 0, 5}},
        {"without corners", false, {1, 0, 1}, {9, 0, 9}},
    };
    engine::GameObject* refObj = Obj("ReferenceCamera");
    auto* ref = refObj->AddComponent<engine::Camera>();
    // A height of 10.8 units over 1080 pixels makes 100 pixels one unit, so the drag below moves
    // the rig by 1 on each axis.
    ref->orthographicSize = 5.4f;
    refObj->transform()->SetPosition({0, 0, -10});
    Global()->referenceCamera = ref;
    auto& feed = engine::InputFeed::Get();
    feed.mousePresent = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* rig = Obj("Rig");
        auto* ctrl = rig->AddComponent<CamCtrl>();
        if (c.corners) {
            ctrl->ldTf = Obj("LD");
            ctrl->ldTf->transform()->SetPosition({-5, 0, -5});
            ctrl->ruTf = Obj("RU");
            ctrl->ruTf->transform()->SetPosition({5, 0, 5});
        }
        e.Step(kDt);
        auto mouse = [&](engine::Vector2 at, bool held) {
            feed.mousePosition = at;
            feed.mouseButton[0] = held;
            e.Step(kDt);
        };
        // The press only sets the start of the drag. In the second case the pointer last stood at
        // (860, 440), and counting the jump back to here would cancel the drag.
        mouse({960, 540}, true);
        mouse({860, 440}, true);
        engine::Vector3 p = rig->transform()->position();
        EXPECT_NEAR(p.x, c.afterDrag.x, 1e-4);
        EXPECT_NEAR(p.z, c.afterDrag.z, 1e-4);
        mouse({860, 440}, false);
        // Coasting carries the rig from 1 to 9 when the corners are unset; with them it stops at
        // 5.
        e.StepSeconds(1);
        p = rig->transform()->position();
        EXPECT_NEAR(p.x, c.afterCoast.x, 1e-3);
        EXPECT_NEAR(p.y, c.afterCoast.y, 1e-3);
        EXPECT_NEAR(p.z, c.afterCoast.z, 1e-3);
        engine::object::Destroy(rig);
        e.Step(kDt);
    }
    // The feed is shared and outlives this fixture, so the mouse is unplugged again for later
    // tests.
    feed.mousePresent = false;
}

}  // namespace
