/*
 * Feeds mouse positions and button states to the engine one frame at a time and checks how
 * clickable and draggable sprites respond. A shared fixture supplies the camera, the sprites and a
 * helper that sets the input and steps once. Since the scripts see input only through these
 * frames, a press is a frame with the button down after one with it up. The tests therefore begin
 * with a released frame, which also lets new components start.
 */
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/Core.h"
#include "engine/input/InputFeed.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "frame/ModelDrag.h"
#include "frame/SpriteButton.h"
#include "frame/SpriteDrag.h"

using namespace engine;

namespace {

// A main camera at 100 pixels per world unit on the default 1920 × 1080 screen.
class SpritePointerFixture : public ::testing::Test {
protected:
    Engine engine;
    void SetUp() override {
        GameObject* cam = engine.CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>()->orthographicSize = 5.4f;
        cam->transform()->SetPosition({0, 0, -10});
        // The feed is shared and keeps its values between frames, so the position and button set
        // by Mouse hold until the next call.
        InputFeed::Get().mousePresent = true;
    }
    GameObject* MakeSprite(const char* name, Vector3 at, int order) {
        GameObject* go = engine.CreateObject(name);
        go->transform()->SetPosition(at);
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->SetSprite(Sprite::CreateWithoutTexture(Rect(0, 0, 200, 200)));
        // A higher order draws on top, and it decides which of two overlapping buttons gets the
        // click.
        sr->sortingOrder = order;
        return go;
    }
    // One frame with the mouse at the screen point and the button as given.
    void Mouse(Vector2 screen, bool held) {
        InputFeed::Get().mousePosition = screen;
        InputFeed::Get().mouseButton[0] = held;
        engine.Step(1.0f / 60);
    }
};

using SpriteButtonTest = SpritePointerFixture;

TEST_F(SpriteButtonTest, OnlyTheTopmostOfOverlappingButtonsClicks) {
    int low = 0, high = 0;
    MakeSprite("Low", {0, 0, 0}, 1)->AddComponent<SpriteButton>()->MyOnClick.AddListener("l", [&] { ++low; });
    // Shifted by half a unit, this sprite still covers the screen centre, so both buttons lie
    // under the mouse.
    MakeSprite("High", {0.5f, 0, 0}, 5)->AddComponent<SpriteButton>()->MyOnClick.AddListener("h", [&] { ++high; });
    Mouse({960, 540}, false);
    Mouse({960, 540}, true);
    // The click has already come in the frame of the press, before any release.
    EXPECT_EQ(high, 1);
    EXPECT_EQ(low, 0);
    // Holding the button for another frame is not a new press and must not click again.
    Mouse({960, 540}, true);
    Mouse({960, 540}, false);
    EXPECT_EQ(high, 1) << "one click per press";
}

using SpriteDragTest = SpritePointerFixture;

TEST_F(SpriteDragTest, APressInsideDragsWithTheOffsetUntilRelease) {
    GameObject* go = MakeSprite("Piece", {0, 0, 0}, 0);
    go->AddComponent<Util::SpriteDrag>()->offset = {0.5f, 0};
    Mouse({2000, 540}, false);
    Mouse({1500, 540}, true);  // outside the sprite: nothing
    EXPECT_EQ(go->transform()->position(), Vector3(0, 0, 0));
    // The button has to come up here, or the next frame would count as a continued hold and not as
    // a press on the sprite.
    Mouse({1500, 540}, false);
    Mouse({960, 540}, true);
    Mouse({1160, 640}, true);
    Vector3 p = go->transform()->position();
    // The mouse is 200 pixels right of the centre, 2 units, and the offset adds 0.5. Upward, 100
    // pixels give 1 unit with no offset.
    EXPECT_NEAR(p.x, 2.5f, 1e-4f);
    EXPECT_NEAR(p.y, 1.0f, 1e-4f);
    Mouse({1160, 640}, false);
    // Moving on with the button up must leave the piece where it was dropped.
    Mouse({1360, 640}, false);
    EXPECT_NEAR(go->transform()->position().x, 2.5f, 1e-4f);
}

using ModelDragTest = SpritePointerFixture;

TEST_F(ModelDragTest, KeepsTheColliderOfItsDimensionAndFollowsTheMouseAfterAPress) {
    GameObject* go = MakeSprite("Toy", {0, 0, 3}, 0);
    // The object has a sprite, so the drag script should drop this 3D collider and put a 2D one in
    // its place.
    go->AddComponent<BoxCollider>();
    auto* drag = go->AddComponent<ModelDrag>();
    drag->offset = {0, 0.5f, 0};
    // The mouse is in the screen corner, far from the toy, so this frame only lets the script
    // start and swap the colliders.
    Mouse({0, 0}, false);
    EXPECT_EQ(go->GetComponent<BoxCollider>(), nullptr);
    EXPECT_NE(go->GetComponent<BoxCollider2D>(), nullptr);
    Mouse({960, 540}, true);
    EXPECT_TRUE(drag->isClick);
    Mouse({1060, 540}, true);
    Vector3 p = go->transform()->position();
    EXPECT_NEAR(p.x, 1, 1e-4f);
    EXPECT_NEAR(p.y, 0.5f, 1e-4f);
    // Dragging changes x and y only; the toy keeps its own depth, not the camera's -10.
    EXPECT_FLOAT_EQ(p.z, 3);
    Mouse({1060, 540}, false);
    EXPECT_FALSE(drag->isClick);
}

}  // namespace
