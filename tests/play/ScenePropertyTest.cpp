/*
 * Checks when the view's half sizes are measured and how the main camera is looked up again. The
 * first reading with a camera present is kept, while a lookup without one leaves the sizes at
 * zero.
 */
#include <gtest/gtest.h>

#include "tests/play/PlayWorld.h"

namespace {

class ScenePropertyTest : public PlayWorld {};

TEST_F(ScenePropertyTest, HalfViewSizesAreMeasuredOnceAndKeptForTheRun) {
    Boot();
    SceneProperty* sp = SceneProperty::Instance();
    // Half the height is the orthographic size, 5.4; half the width is 5.4 * 1920 / 1080 = 9.6.
    EXPECT_NEAR(sp->HalfScreenWidth_World(), 9.6f, 1e-4);
    EXPECT_NEAR(sp->HalfScreenHeight_World(), 5.4f, 1e-4);
    // The kitchen's larger orthographic size does not change them.
    cam->orthographicSize = 6.5f;
    cam->transform()->SetPosition({3, 1, -10});
    // Measuring again with size 6.5 would give about 11.56 and 6.5.
    EXPECT_NEAR(sp->HalfScreenWidth_World(), 9.6f, 1e-4);
    EXPECT_NEAR(sp->HalfScreenHeight_World(), 5.4f, 1e-4);
    EXPECT_NEAR(Root()->HalfScreenWidth_World(), 9.6f, 1e-4);
}

TEST_F(ScenePropertyTest, MainCamFindsTheCameraAgainOnceTheStoredOneIsGone) {
    Boot();
    SceneProperty* sp = SceneProperty::Instance();
    ASSERT_EQ(sp->MainCam(), cam.Get());
    e.Destroy(cam->gameObject());
    // The frame completes the destruction before a second camera takes the same tag.
    e.Step(1.0f / 60);
    engine::GameObject* next = Obj("Second Camera");
    next->SetTag("MainCamera");
    auto* second = next->AddComponent<engine::Camera>();
    EXPECT_EQ(sp->MainCam(), second);
}

TEST_F(ScenePropertyTest, WithoutACameraTheSizesStayUnknown) {
    // Nothing loaded: no camera anywhere.
    SceneProperty* sp = SceneProperty::Instance();
    EXPECT_EQ(sp->MainCam(), nullptr);
    EXPECT_EQ(sp->HalfScreenWidth_World(), 0);
    EXPECT_EQ(sp->halfScreenWidth_World, 0);
}

}  // namespace
