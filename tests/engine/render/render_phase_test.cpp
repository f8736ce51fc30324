/*
 * Steps an engine with two cameras and checks what its render phase leaves behind: the visibility
 * flag on a renderer, the hooks raised when that flag changes, and the pixels in a camera's render
 * texture. A test moves, disables or masks a tile and then steps; visibility is not re-evaluated
 * until that step, so checks on the new state come after it. The component attached to a tile
 * counts hooks and notes when they arrived. The last test feeds malformed render texture files to
 * the loader.
 */
#include "engine/EngineTypes.h"
#include "engine/asset/SceneReader.h"
#include "engine/camera/Camera.h"
#include "tests/engine/render/RenderTestUtil.h"

using namespace engine;
using render_test::RenderTest;

namespace {

// Counts the visibility hooks its object gets, with the frame and phase of the last one.
class VisibilityLog : public Component {
public:
    int shown = 0;
    int hidden = 0;
    long long lastFrame = -1;
    Phase lastPhase = Phase::Clocks;
    void OnBecameVisible() override { Note(shown); }
    void OnBecameInvisible() override { Note(hidden); }

private:
    // Frame and phase are read while the hook runs, which is what dates it.
    void Note(int& count) {
        ++count;
        lastFrame = Engine::Current().clock().frameCount;
        lastPhase = Engine::Current().currentPhase();
    }
};

// Two cameras on a 200 x 100 screen, each seeing 20 x 10 world units: the
// main one around the origin, the map camera around (100, 0).
class RenderPhaseTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        RegisterEngineTypes();
        Screen::Set(200, 100);
        main = MakeCamera("Main Camera", {0, 0, -10});
        main->gameObject()->SetTag("MainCamera");
        map = MakeCamera("Map Camera", {100, 0, -10});
        map->depth = 1;
    }

    Camera* MakeCamera(const std::string& name, Vector3 pos) {
        GameObject* o = engine.CreateObject(name);
        o->transform()->SetPosition(pos);
        auto* c = o->AddComponent<Camera>();
        // Half the view height: 5 gives 10 units, and the 200 x 100 screen makes that 20 wide. The
        // main camera thus sees x from -10 to 10, the map camera 90 to 110.
        c->orthographicSize = 5;
        c->backgroundColor = {0, 0, 0, 1};
        return c;
    }

    // A 2 x 2 tile without pixels, drawn as a rectangle in its colour.
    SpriteRenderer* Tile(Vector3 pos, Color c = Color::Red()) {
        GameObject* o = engine.CreateObject("Tile");
        o->transform()->SetPosition(pos);
        auto* r = o->AddComponent<SpriteRenderer>();
        r->SetSprite(Sprite::CreateWithoutTexture({0, 0, 200, 200}));
        r->color = c;
        // Follows the newest tile only; the pointer to an earlier tile's log is overwritten.
        log = o->AddComponent<VisibilityLog>();
        return r;
    }

    void MoveTo(SpriteRenderer* r, float x) { r->transform()->SetPosition({x, 0, 0}); }

    Camera* main = nullptr;
    Camera* map = nullptr;
    VisibilityLog* log = nullptr;
};

TEST_F(RenderPhaseTest, TileSlidingIntoTheSecondCameraBecomesVisibleOnceThenInvisibleOnceWhenItLeaves) {
    // x = 80 lies in the gap between the views, one ending at 10 and the other starting at 90.
    SpriteRenderer* tile = Tile({80, 0, 0});
    engine.Step(1.0f / 60);
    EXPECT_FALSE(tile->isVisible());
    EXPECT_EQ(log->shown + log->hidden, 0) << "never seen: no hook";

    // The map camera's view starts at x = 90; the tile's right edge is x + 1.
    for (float x : {85.0f, 88.5f}) {
        // The right edge reaches 86, then 89.5, still short of 90; the move to 89.5 further down
        // brings it to 90.5.
        MoveTo(tile, x);
        engine.Step(1.0f / 60);
    }
    EXPECT_EQ(log->shown, 0);
    MoveTo(tile, 89.5f);
    engine.Step(1.0f / 60);
    EXPECT_TRUE(tile->isVisible());
    EXPECT_EQ(log->shown, 1);
    EXPECT_EQ(log->lastFrame, engine.clock().frameCount);
    EXPECT_EQ(log->lastPhase, Phase::Render);

    for (float x : {95.0f, 100.0f, 109.0f}) {
        // At 109 the tile spans 108 to 110 and is still inside; at 112 its left edge is 111, past
        // the view.
        MoveTo(tile, x);
        engine.Step(1.0f / 60);
    }
    EXPECT_EQ(log->shown, 1) << "only a change raises the hook";
    EXPECT_EQ(log->hidden, 0);

    MoveTo(tile, 112);
    engine.Step(1.0f / 60);
    EXPECT_FALSE(tile->isVisible());
    EXPECT_EQ(log->hidden, 1);
    engine.StepFrames(3, 1.0f / 60);
    EXPECT_EQ(log->shown, 1);
    EXPECT_EQ(log->hidden, 1);
}

TEST_F(RenderPhaseTest, DisabledOrDeactivatedRendererTurnsInvisibleAtTheNextTest) {
    SpriteRenderer* tile = Tile({0, 0, 0});
    engine.Step(1.0f / 60);
    ASSERT_TRUE(tile->isVisible());

    tile->SetEnabled(false);
    EXPECT_TRUE(tile->isVisible()) << "kept until the render phase";
    engine.Step(1.0f / 60);
    EXPECT_FALSE(tile->isVisible());
    EXPECT_EQ(log->hidden, 1);
    tile->SetEnabled(true);
    engine.Step(1.0f / 60);
    EXPECT_EQ(log->shown, 2);

    tile->gameObject()->SetActive(false);
    engine.Step(1.0f / 60);
    EXPECT_FALSE(tile->isVisible());
    EXPECT_EQ(log->hidden, 2) << "the hook reaches components of an inactive object";
    engine.StepFrames(2, 1.0f / 60);
    EXPECT_EQ(log->hidden, 2);
    tile->gameObject()->SetActive(true);
    engine.Step(1.0f / 60);
    EXPECT_EQ(log->shown, 3);
}

TEST_F(RenderPhaseTest, CullingMaskLayersAndDisabledCamerasDecideWhoSees) {
    struct Case {
        const char* what;
        // A layer is a bit number in the mask: -1 has every bit set, ~(1 << 8) leaves out layer 8
        // alone.
        int layer;
        int mainMask;
        bool mainEnabled;
        bool visible;
    };
    const Case cases[] = {
        {"default layer, everything", 0, -1, true, true},
        {"layer left out of the mask", 8, ~(1 << 8), true, false},
        {"layer held by the mask", 8, 1 << 8, true, true},
        {"the only camera seeing it is off", 0, -1, false, false},
    };
    for (const Case& c : cases) {
        // A fresh tile starts with zero counts. The map camera is too far off to see the origin,
        // so the main camera alone decides.
        SpriteRenderer* tile = Tile({0, 0, 0});
        tile->gameObject()->SetLayer(c.layer);
        main->cullingMask = c.mainMask;
        main->SetEnabled(c.mainEnabled);
        engine.Step(1.0f / 60);
        EXPECT_EQ(tile->isVisible(), c.visible) << c.what;
        EXPECT_EQ(log->shown, c.visible ? 1 : 0) << c.what;
        // Removed at once so that it takes no part in the next case; log must not be used until
        // Tile sets it again.
        engine.DestroyImmediate(tile->gameObject());
    }
}

TEST_F(RenderPhaseTest, CameraRendersIntoItsTargetTextureEachFrameFromASharedAsset) {
    WriteResource("photo.rt.json", R"({"width": 40, "height": 20})");
    std::string err;
    ASSERT_TRUE(SetFieldByName(*map, "targetTexture", Json{{"asset", "photo"}, {"kind", "rendertexture"}}, &err)) << err;
    ASSERT_NE(map->targetTexture, nullptr);
    EXPECT_EQ(map->targetTexture->width(), 40);
    EXPECT_EQ(GetFieldByName(*map, "targetTexture"), "photo");
    auto again = Resources::Get().LoadAsset("photo", "rendertexture");
    EXPECT_EQ(again, map->targetTexture) << "one shared asset";

    Tile({100, 0, 0});
    engine.Step(1.0f / 60);
    const Color32 red{255, 0, 0, 255};
    const Color32 black{0, 0, 0, 255};
    // 20 units across 40 pixels are 2 pixels per unit, so the tile covers about pixels 18 to 22 by
    // 8 to 12: (20, 10) hits it and (1, 1) is background.
    EXPECT_EQ(map->targetTexture->At(20, 10), red) << "the photo shows the tile in front of its camera";
    EXPECT_EQ(map->targetTexture->At(1, 1), black);

    // A photo read back from the target, as the game's capture does.
    RenderTexture::SetActive(map->targetTexture);
    Texture2D photo(40, 20, TextureFormat::RGB24);
    // Reads from the active render texture, so the target is set before and reset after; otherwise
    // it would stay active for later code.
    photo.ReadPixels({0, 0, 40, 20}, 0, 0);
    photo.Apply();
    RenderTexture::SetActive(nullptr);
    EXPECT_EQ(photo.GetPixel(20, 10), Color::Red());

    // 130 is beyond the view's right edge at 110, so the pixel must return to the background
    // colour.
    engine.FindByPath("Tile")->transform()->SetPosition({130, 0, 0});
    engine.Step(1.0f / 60);
    EXPECT_EQ(map->targetTexture->At(20, 10), black) << "rendered again next frame";
}

TEST_F(RenderPhaseTest, BadRenderTextureFilesLoadNothing) {
    const char* bodies[] = {R"({"width": 40})", R"({"width": 0, "height": 20})", R"({"width": "w", "height": 2})",
                            R"({"width": 99999, "height": 2})", "[1, 2]", "{not json"};
    int i = 0;
    for (const char* body : bodies) {
        std::string name = "bad" + std::to_string(i++);
        WriteResource(name + ".rt.json", body);
        LogSink::Get().Clear();
        EXPECT_EQ(Resources::Get().LoadAsset(name, "rendertexture"), nullptr) << body;
        EXPECT_FALSE(LogSink::Get().Lines().empty()) << body;
    }
}

}  // namespace
