/*
 * Checks that a sun moves with the camera's pan, from its own start x to sunEndPosX, and takes its
 * height from a path of points. A test enters a location, places the sun, and then raises the
 * loading-closed event, which is when the sun records its start positions and speed. After that,
 * each camera move is followed by a frame before the sun's position is read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "frame/MyEvent.h"
#include "props/movers/SunTfMove.h"
#include "tests/props/MoversWorld.h"

using engine::Vector2;
using engine::Vector3;

namespace {

// The sun's path, left to right.
const std::vector<Vector2> kPath{{-5, 3}, {2, 4}, {8, 3}};

class SunTest : public MoversWorld {
protected:
    // Enters the location, then places a sun at (0, 3, 1) in it that ends at x 6.
    SunTfMove* SunIn(SceneNameType location, const std::vector<Vector2>& path = kPath) {
        EnterAndStep(location);
        Frame();
        engine::GameObject* o = Off("Sun", {0, 3, 1});
        auto* sun = o->AddComponent<SunTfMove>();
        sun->sunEndPosX = 6;
        sun->sunPathPoints = Markers(LocRoot()->gameObject(), path);
        // Activated once the end and the path are set. The frame after it runs the sun's start
        // before any loading event is raised.
        o->SetActive(true);
        Frame();
        return sun;
    }
    void CamX(float x) {
        const Vector3 p = cam->transform()->position();
        cam->transform()->SetPosition({x, p.y, p.z});
        // The sun takes up the new camera position during the frame, so callers can read it
        // straight after this call.
        Frame();
    }
    // A location as wide as the view: "Left" and "Right" half a view from its middle.
    void Narrow(SceneNameType location) {
        engine::GameObject* root = Global()->allSceneObj[location].Get();
        Obj("Left", root)->transform()->SetPosition({-9.6f, 0, 0});
        Obj("Right", root)->transform()->SetPosition({9.6f, -4, 0});
    }
};

TEST_F(SunTest, TheSunReachesItsEndAsTheCameraReachesTheRightEndKeepingToItsPath) {
    // The den spans -12 to 12, so the camera pans from -2.4 to 2.4.
    SunTfMove* sun = SunIn(SceneNameType::DragonDen);
    EXPECT_EQ(sun->nameType, SceneNameType::DragonDen);
    MyEvent::Instance()->_CloseLoading(SceneNameType::Dungeon);
    EXPECT_FALSE(sun->isInit) << "another location's loading screen";
    MyEvent::Instance()->_CloseLoading(SceneNameType::DragonDen);
    ASSERT_TRUE(sun->isInit);
    EXPECT_NEAR(sun->camStartPos_World.x, -2.4, 1e-4);
    // The sun travels 6 - 0 = 6 units while the camera pans 2.4 - (-2.4) = 4.8, and 6 / 4.8 =
    // 1.25.
    EXPECT_NEAR(sun->moveSpeed, 1.25, 1e-4);
    struct Case {
        float camX, sunX, sunY;
    } cases[] = {
        {-2.4f, 0, 3 + 5.0f / 7},    // never panned: at its start x, on the path
        {0, 3, 4 - 1.0f / 6},        // half way
        {2.4f, 6, 4 - 4.0f / 6},     // fully right: at sunEndPosX
        {-2.4f, 0, 3 + 5.0f / 7},    // and back
    };
    // At x 0 the sun is 5/7 of the way from (-5, 3) to (2, 4); at x 3 and 6 it is 1/6 and 4/6
    // along the falling stretch to (8, 3).
    for (const Case& c : cases) {
        CamX(c.camX);
        const Vector3 p = sun->transform()->position();
        EXPECT_NEAR(p.x, c.sunX, 1e-4) << "camera at " << c.camX;
        EXPECT_NEAR(p.y, c.sunY, 1e-4) << "camera at " << c.camX;
        EXPECT_EQ(p.z, 1);
    }
    // The start positions hold for the run.
    CamX(1);
    // The camera is away from its start now, so measuring again would give a different value, near
    // 1.
    MyEvent::Instance()->_CloseLoading(SceneNameType::DragonDen);
    EXPECT_NEAR(sun->camStartPos_World.x, -2.4, 1e-4);
    EXPECT_NEAR(sun->sunStartPos_World.x, 0, 1e-4);
}

TEST_F(SunTest, WithNothingToPanTheSunStaysAtItsStartX) {
    struct Case {
        const char* what;
        SceneNameType location;
        bool narrow;
        float rememberedCamX;
    } cases[] = {
        {"a location as wide as the view", SceneNameType::GroundBase, true, 0},
        {"a camera already at its right limit", SceneNameType::DragonDen, false, 2.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.narrow) Narrow(c.location);
        // Must be set before SunIn enters the location, since the remembered x decides where the
        // camera begins.
        Root()->sceneCamPos[c.location] = c.rememberedCamX;
        SunTfMove* sun = SunIn(c.location);
        MyEvent::Instance()->_CloseLoading(c.location);
        EXPECT_EQ(sun->moveSpeed, 0);
        // With no pan range the speed has no divisor; the finite checks would catch an infinity or
        // NaN, even far outside the location.
        for (float x : {-5.0f, 3.0f, 40.0f}) {
            CamX(x);
            const Vector3 p = sun->transform()->position();
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
            EXPECT_NEAR(p.x, 0, 1e-4) << "camera at " << x;
        }
        sun->gameObject()->SetActive(false);
    }
}

TEST_F(SunTest, OffThePathTheNearerEndsHeightHoldsAndWithoutOneTheSunsOwn) {
    SunTfMove* sun = SunIn(SceneNameType::DragonDen);
    // The inner values are midpoints: -1.5 lies halfway between -5 and 2, and 5 halfway between 2
    // and 8, so both give 3.5.
    struct Case {
        float x, y;
    } cases[] = {{-9, 3}, {-5, 3}, {-1.5f, 3.5f}, {2, 4}, {5, 3.5f}, {8, 3}, {30, 3}};
    for (const Case& c : cases) EXPECT_NEAR(sun->PathHeight(c.x), c.y, 1e-4) << "x " << c.x;
    sun->sunPathPoints.clear();
    EXPECT_EQ(sun->PathHeight(1), 3);
    MyEvent::Instance()->_CloseLoading(SceneNameType::DragonDen);
    CamX(0);
    EXPECT_NEAR(sun->transform()->position().x, 3, 1e-4);
    EXPECT_EQ(sun->transform()->position().y, 3) << "no path: its height stays";
}

}  // namespace
