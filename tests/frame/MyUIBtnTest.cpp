/*
 * Presses and releases a world-space button at screen points and counts the events it raises. The
 * fixture sets up a main camera that maps screen pixels to world units, adds the button and steps
 * one frame before a test touches it. A click depends on the distance between press and release,
 * while the release event comes in every case.
 */
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/Core.h"
#include "engine/data/Data.h"
#include "engine/physics/BoxCollider2D.h"
#include "frame/MyUIBtn.h"

using namespace engine;

namespace {

class MyUIBtnTest : public ::testing::Test {
protected:
    Engine engine;
    MyUIBtn* btn = nullptr;
    int downs = 0, ups = 0, clicks = 0;
    void SetUp() override {
        // Replaces the shared preferences, so settings left by another test do not reach the
        // button.
        Preferences::Install(nullptr);
        GameObject* cam = engine.CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>()->orthographicSize = 5.4f;  // 100 pixels per world unit at 1080
        cam->transform()->SetPosition({0, 0, -10});
        GameObject* go = engine.CreateObject("Btn");
        // The depth of 2 differs from the camera's, so the click position shows which one it
        // takes.
        go->transform()->SetPosition({0, 0, 2});
        btn = go->AddComponent<MyUIBtn>();
        btn->clickPlaySound = false;
        btn->OnMouseDown_.Add("d", [this] { ++downs; });
        btn->OnMouseUp_.Add("u", [this] { ++ups; });
        btn->OnMouseClick.Add("c", [this] { ++clicks; });
        engine.Step(1.0f / 60);
    }
};

TEST_F(MyUIBtnTest, AddsA2DColliderWhenItHasNone) { EXPECT_NE(btn->gameObject()->GetComponent<BoxCollider2D>(), nullptr); }

TEST_F(MyUIBtnTest, ClicksOnlyWhenTheReleaseIsNearThePress) {
    struct Case {
        float dxPixels;
        bool canClick;
        int clicks, downs;
    } cases[] = {{20, true, 1, 1}, {40, true, 0, 1}, {0, false, 0, 0}};
    // 20 pixels are 0.2 world units and still click, 40 pixels are 0.4 and do not, so the limit
    // lies between them. With canClick off the press is not raised either.
    for (const auto& c : cases) {
        downs = ups = clicks = 0;
        btn->canClick = c.canClick;
        btn->Press({960, 540});
        btn->Release({960 + c.dxPixels, 540});
        EXPECT_EQ(downs, c.downs) << c.dxPixels;
        EXPECT_EQ(ups, 1) << "the release is raised also without a click";
        EXPECT_EQ(clicks, c.clicks) << c.dxPixels;
        if (c.clicks) {
            // The press is at the screen centre, world x = 0, so an x of 0.2 after a 20 pixel move
            // shows that the release point is stored.
            EXPECT_NEAR(btn->clickPos_W.x, c.dxPixels / 100, 1e-4f);
            EXPECT_FLOAT_EQ(btn->clickPos_W.z, 2);
        }
    }
}

}  // namespace
