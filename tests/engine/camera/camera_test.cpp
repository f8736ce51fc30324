/*
 * Checks a camera's mapping between screen and world, the cutting of its viewport and the choice
 * of the main camera. The fixture sets a 1920 by 1080 screen and places one tagged camera at (2,
 * 1, -10), and the expected numbers follow from these values.
 */
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/Core.h"

using namespace engine;

class CameraTest : public ::testing::Test {
protected:
    Engine engine;
    Camera* cam = nullptr;
    void SetUp() override {
        Screen::Set(1920, 1080);
        GameObject* o = engine.CreateObject("Main Camera");
        o->SetTag("MainCamera");
        o->transform()->SetPosition({2, 1, -10});
        cam = o->AddComponent<Camera>();
        // Half the view height: 10.8 units cover 1080 pixels, so 100 pixels make one unit and half
        // the width is 9.6.
        cam->orthographicSize = 5.4f;
    }
};

TEST_F(CameraTest, OrthographicScreenToWorldAddsDepthToCameraZ) {
    Vector3 w = cam->ScreenToWorldPoint({960, 540, 10});
    EXPECT_NEAR(w.x, 2, 1e-4);
    EXPECT_NEAR(w.y, 1, 1e-4);
    EXPECT_NEAR(w.z, 0, 1e-4);
    // The third value is a distance from the camera, so depth 4 gives z = -10 + 4 = -6.
    Vector3 corner = cam->ScreenToWorldPoint({0, 0, 4});
    EXPECT_NEAR(corner.x, 2 - 9.6f, 1e-3);
    EXPECT_NEAR(corner.y, 1 - 5.4f, 1e-3);
    EXPECT_NEAR(corner.z, -6, 1e-4);
    Vector3 back = cam->WorldToScreenPoint(corner);
    EXPECT_NEAR(back.x, 0, 1e-2);
    EXPECT_NEAR(back.y, 0, 1e-2);
    Ray r = cam->ScreenPointToRay({960, 540, 0});
    EXPECT_NEAR(r.origin.z, -10 + cam->nearClipPlane, 1e-5);
    EXPECT_EQ(r.direction, Vector3(0, 0, 1));
}

TEST_F(CameraTest, ViewportPastTheScreenEdgeIsCut) {
    // Starting at 1/30 with full width would end beyond 1, so the width is cut to 29/30: pixels 64
    // to 1920.
    cam->rect = {80.0f / 2400.0f, 0, 1, 1};
    Rect e = cam->EffectiveRect();
    EXPECT_NEAR(e.x, 80.0f / 2400.0f, 1e-6);
    EXPECT_NEAR(e.width, 1 - 80.0f / 2400.0f, 1e-6);
    Rect p = cam->pixelRect();
    EXPECT_NEAR(p.x + p.width, 1920, 1e-3);
    EXPECT_NEAR(cam->aspect(), p.width / 1080.0f, 1e-5);
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCamera) {
    EXPECT_EQ(Camera::main(), cam);
    cam->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    GameObject* other = engine.CreateObject("Other");
    auto* c2 = other->AddComponent<Camera>();
    // Enabled but not yet tagged, so it does not count.
    EXPECT_EQ(Camera::main(), nullptr);
    other->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), c2);
    // The lower depth puts this later camera first in the list.
    c2->depth = -1;
    cam->SetEnabled(true);
    auto all = Camera::allCameras();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], c2);
}
