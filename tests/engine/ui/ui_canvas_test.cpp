/*
 * Checks how a canvas gets its scale and place, how rects inside it are laid out, and when a
 * graphic's mesh is rebuilt. Most tests write fields on live objects, run Frame() and read back
 * transforms, corners or rebuild counts, because layout is applied by the frame; reads with no
 * Frame() in between check calls that must act at once. The fixtures share one canvas per test,
 * and the camera tests add a main camera to it. Table tests reuse that canvas for all cases, so a
 * case that builds objects destroys them before the next one starts.
 */
#include <algorithm>
#include <cmath>
#include <functional>

#include "tests/engine/ui/UiTestKit.h"

using namespace ui_test;

class UiScalerTest : public UiFixture {};

TEST_F(UiScalerTest, ScaleFactorFromModeReferenceAndMatch) {
    using Mode = CanvasScaler::ScaleMode;
    using Match = CanvasScaler::ScreenMatchMode;
    struct Case {
        const char* what;
        Mode mode;
        Match match;
        float matchValue;
        Vector2 screen;
        float factor;
    };
    // A 2400x1080 screen against the 1920x1080 reference has a width ratio of 1.25 and a height
    // ratio of 1, so the two are easy to tell apart. Halfway between them is sqrt(1.25 * 1), about
    // 1.118, and not the plain average 1.125; the 1e-5 tolerance separates the two.
    const Case cases[] = {
        {"constant pixels", Mode::ConstantPixelSize, Match::MatchWidthOrHeight, 0, {2400, 1080}, 2},
        {"reference screen", Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 0, {1920, 1080}, 1},
        {"half size", Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 0.3f, {960, 540}, 0.5f},
        {"matches width", Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 0, {2400, 1080}, 1.25f},
        {"matches height", Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 1, {2400, 1080}, 1},
        {"halfway is geometric",
         Mode::ScaleWithScreenSize,
         Match::MatchWidthOrHeight,
         0.5f,
         {2400, 1080},
         std::sqrt(1.25f)},
        {"match value clamped", Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 7, {2400, 1080}, 1},
        {"expand takes the smaller", Mode::ScaleWithScreenSize, Match::Expand, 0, {2400, 1080}, 1},
        {"shrink takes the larger", Mode::ScaleWithScreenSize, Match::Shrink, 0, {2400, 1080}, 1.25f},
    };
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->referenceResolution = {1920, 1080};
    // Only the constant pixel case expects this 2. The other cases must ignore it, which is why it
    // stays set through the whole table.
    scaler->scaleFactor = 2;
    for (const auto& c : cases) {
        scaler->uiScaleMode = c.mode;
        scaler->screenMatchMode = c.match;
        scaler->matchWidthOrHeight = c.matchValue;
        // The screen is passed in as an argument here, so the pure calculation is checked before
        // Screen::Set makes the same size current and the frame applies it.
        EXPECT_NEAR(scaler->ComputeScaleFactor(c.screen), c.factor, 1e-5) << c.what;
        Screen::Set(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
        Frame();
        EXPECT_NEAR(canvas->scaleFactor(), c.factor, 1e-5) << c.what << ": applied each frame";
        // The canvas measures the screen in its own units: at factor 1.25 a 2400x1080 screen gives
        // a canvas of 1920x864.
        Vector2 size = RectTransform::Size(canvasObject->transform());
        EXPECT_NEAR(size.x, c.screen.x / c.factor, 1e-2) << c.what;
        EXPECT_NEAR(size.y, c.screen.y / c.factor, 1e-2) << c.what;
    }
}

TEST_F(UiScalerTest, ABadReferenceLogsAndKeepsScaleOne) {
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    // A zero width would make the width ratio a division by zero. The scaler must report the error
    // and fall back to 1 instead of handing on an infinite scale.
    scaler->referenceResolution = {0, 1080};
    EXPECT_FLOAT_EQ(scaler->ComputeScaleFactor({1920, 1080}), 1);
    EXPECT_TRUE(Logged("reference resolution", LogLevel::Error));
}

class UiCanvasTest : public UiFixture {
protected:
    Camera* cam = nullptr;
    void SetUp() override {
        UiFixture::SetUp();
        GameObject* camObj = engine.CreateObject("Main Camera");
        camObj->SetTag("MainCamera");
        // Off the origin on all three axes, so a canvas that ignored the camera's position would
        // fail. With the plane distance of 50 the canvas belongs at z = -10 + 50 = 40.
        camObj->transform()->SetPosition({4, -1, -10});
        cam = camObj->AddComponent<Camera>();
        // This is half the view's height, so 10.8 world units cover the screen; at 1080 pixels
        // high one pixel is 0.01 units.
        cam->orthographicSize = 5.4f;
        // The camera is not yet given to the canvas. Each test does that itself, or switches to
        // world space instead.
        canvas->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
        canvas->planeDistance = 50;
    }
};

TEST_F(UiCanvasTest, ScreenCameraCanvasCoversTheCameraView) {
    struct Case {
        Vector2 screen;
        Vector2 reference;
    };
    const Case cases[] = {
        {{1920, 1080}, {1920, 1080}}, {{960, 540}, {1920, 1080}}, {{2400, 1080}, {1920, 1080}}};
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    canvas->SetWorldCamera(cam);
    for (const auto& c : cases) {
        scaler->referenceResolution = c.reference;
        Screen::Set(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
        Frame();
        float sf = canvas->scaleFactor();
        // World units per canvas unit: view height over pixel height, times pixels per canvas
        // unit. For 960x540 that is 10.8 / 540 * 0.5 = 0.01. The factor is read from the canvas,
        // so this check holds whichever way the scaler matches width and height.
        float unit = 2 * cam->orthographicSize / c.screen.y * sf;
        Vector3 s = canvasObject->transform()->lossyScale();
        EXPECT_NEAR(s.x, unit, 1e-6) << c.screen.x;
        EXPECT_NEAR(s.y, unit, 1e-6);
        Vector3 p = canvasObject->transform()->position();
        EXPECT_NEAR(p.x, 4, 1e-4);
        EXPECT_NEAR(p.y, -1, 1e-4);
        EXPECT_NEAR(p.z, 40, 1e-4) << "plane distance in front of the camera";
        // Corner 0 is the lower left and corner 2 the upper right. At 2400x1080 the view is 24
        // units wide, so the left edge lies at 4 - 12 = -8 and the top at -1 + 5.4 = 4.4.
        auto corners = RectTransform::GetWorldCorners(canvasObject->transform());
        Vector2 half = cam->HalfExtents();
        EXPECT_NEAR(corners[0].x, 4 - half.x, 1e-3) << "the canvas spans the view";
        EXPECT_NEAR(corners[2].y, -1 + half.y, 1e-3);
    }
}

TEST_F(UiCanvasTest, PlacementFollowsTheCameraSetOrMovedAtRunTime) {
    GameObject* other = engine.CreateObject("Other Camera");
    other->transform()->SetPosition({-20, 0, -5});
    Camera* second = other->AddComponent<Camera>();
    second->orthographicSize = 2;
    canvas->SetWorldCamera(cam);
    // Read without a Frame() in between: SetWorldCamera has to place the canvas inside the call.
    EXPECT_NEAR(canvasObject->transform()->position().x, 4, 1e-4);
    canvas->SetWorldCamera(second);
    EXPECT_NEAR(canvasObject->transform()->position().x, -20, 1e-4) << "at once";
    // The second camera sees 2 * 2 = 4 world units over 1080 pixels, so the scale must change
    // along with the position.
    EXPECT_NEAR(canvasObject->transform()->lossyScale().x, 4.0f / 1080, 1e-7);
    // Nothing tells the canvas about this move. The frame run by Press must place it again before
    // looking for a hit, since a canvas left at x = -20 would be outside the view around -30 and
    // the press would miss.
    other->transform()->SetPosition({-30, 0, -5});
    GameObject* item = ImageAt("Item", nullptr, {0, 0}, {100, 100})->gameObject();
    Record(item);
    Press(kCentre);
    EXPECT_EQ(Count("down:Item"), 1) << "re-placed before input";
    EXPECT_NEAR(item->transform()->position().x, -30, 1e-4);
}

TEST_F(UiCanvasTest, ElementsOfAScreenCameraCanvasLineUpWithWorldRays) {
    canvas->SetWorldCamera(cam);
    GameObject* row = ImageAt("Row", nullptr, {-500, 300}, {200, 80})->gameObject();
    Frame();
    // The row sits at (-500, 300) from the canvas centre, which is screen point (460, 840) when
    // one canvas unit is one pixel.
    Ray ray = cam->ScreenPointToRay({960 - 500, 540 + 300, 0});
    Vector3 p = row->transform()->position();
    // Solves for the ray parameter at which the ray reaches the row's z plane, so the two points
    // can be compared in x and y alone.
    float t = (p.z - ray.origin.z) / ray.direction.z;
    Vector3 at = ray.GetPoint(t);
    EXPECT_NEAR(at.x, p.x, 1e-4);
    EXPECT_NEAR(at.y, p.y, 1e-4);
    // The z of 50 is the plane distance, which puts the point on the canvas plane. It lies 99
    // pixels right of the row's centre, just inside the half width of 100.
    Vector3 local =
        row->transform()->InverseTransformPoint(cam->ScreenToWorldPoint({960 - 500 + 99, 540 + 300, 50}));
    EXPECT_NEAR(local.x, 99, 1e-2) << "one canvas unit per screen pixel at scale factor 1";
}

TEST_F(UiCanvasTest, WorldCanvasUsesTheMainCameraForEvents) {
    canvas->renderMode = Canvas::RenderMode::WorldSpace;
    canvasObject->transform()->SetPosition({4, -1, 0});
    // At this scale the 100 unit sign is 1 world unit wide, or 100 pixels. It reaches 50 pixels
    // from the centre, so the probe at 60 must miss.
    canvasObject->transform()->SetLocalScale({0.01f, 0.01f, 1});
    canvasObject->transform()->EnsureRect().sizeDelta = {800, 600};
    // No camera was set on this canvas, so the one tagged MainCamera has to be found.
    EXPECT_EQ(canvas->EventCamera(), cam);
    ImageAt("Sign", nullptr, {0, 0}, {100, 100});
    Frame();
    EXPECT_EQ(HitNames(kCentre), std::vector<std::string>{"Sign"});
    EXPECT_TRUE(HitNames({960 + 60, 540}).empty())
        << "100 units at 0.01 is 1 world unit = 100 px at this size";
    EXPECT_EQ(canvasObject->transform()->position(), Vector3(4, -1, 0)) << "a world canvas is not moved";
}

class UiRectTest : public UiFixture {};

TEST_F(UiRectTest, SizeAndPositionFromAnchorsSizeDeltaAndParent) {
    GameObject* parent = Element("Parent", nullptr, {0, 0}, {400, 200});
    struct Case {
        Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
        Vector2 size, local;
    };
    // Size is the anchor span times the parent's size plus sizeDelta; position is the pivot's
    // point within the anchor span plus the anchored position. With the 400x200 parent, the second
    // case gives 400 - 20 by 200 - 40. The third starts at the upper-left corner (-200, 100) and
    // adds (5, -5). The last spans 0.25 to 0.75 of the width, so its right-hand pivot lands at x =
    // -200 + 300 = 100.
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {50, 60}, {50, 60}, {10, 20}},
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {380, 160}, {0, 0}},
        {{0, 1}, {0, 1}, {0, 1}, {5, -5}, {30, 30}, {30, 30}, {-195, 95}},
        {{0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 40}, {400, 40}, {0, -90}},
        {{0.25f, 0}, {0.75f, 1}, {1, 1}, {0, 0}, {0, 0}, {200, 200}, {100, 100}},
    };
    for (const auto& c : cases) {
        GameObject* o = Element("Child", parent, {}, {});
        RectData& r = *o->transform()->rect();
        r.anchorMin = c.anchorMin;
        r.anchorMax = c.anchorMax;
        r.pivot = c.pivot;
        r.anchoredPosition = c.anchored;
        r.sizeDelta = c.sizeDelta;
        RectTransform::ApplyLayout(o->transform());
        EXPECT_EQ(RectTransform::Size(o->transform()), c.size);
        Vector3 lp = o->transform()->localPosition();
        EXPECT_EQ(Vector2(lp.x, lp.y), c.local);
        Rect rect = RectTransform::GetRect(o->transform());
        // The rect is measured from the pivot, so a pivot at the left edge gives x = 0 and one at
        // the right edge of a 200 wide rect gives -200.
        EXPECT_FLOAT_EQ(rect.x, -c.pivot.x * c.size.x);
        engine.DestroyImmediate(o);
    }
}

TEST_F(UiRectTest, MovingTheTransformMovesTheAnchoredPositionAndBack) {
    GameObject* o = Element("Box", nullptr, {10, 10}, {50, 50});
    o->transform()->rect()->anchorMin = o->transform()->rect()->anchorMax = {0, 0};
    Frame();
    EXPECT_EQ(o->transform()->localPosition(), Vector3(-950, -530, 0))
        << "anchored to the canvas's lower-left";
    // Written on the transform side this time: the next frame must work back to the anchored
    // position, -900 + 960 = 60 and -500 + 540 = 40, instead of overwriting the move with the old
    // rect data.
    o->transform()->SetLocalPosition({-900, -500, 3});
    Frame();
    EXPECT_EQ(o->transform()->rect()->anchoredPosition, Vector2(60, 40));
    o->transform()->rect()->anchoredPosition = {0, 0};
    Frame();
    EXPECT_EQ(o->transform()->localPosition(), Vector3(-960, -540, 3)) << "z is the transform's own";
    // With no scaler the canvas takes the screen's size, so its lower-left corner moves to (-500,
    // -250) while the anchored position stays at zero.
    Screen::Set(1000, 500);
    Frame();
    EXPECT_EQ(o->transform()->localPosition(), Vector3(-500, -250, 3))
        << "the anchor follows the resized canvas";
}

TEST_F(UiRectTest, WorldCornersAndScreenPointsToLocalPoints) {
    GameObject* o = Element("Box", nullptr, {100, 50}, {200, 100});
    o->transform()->SetLocalEulerAngles({0, 0, 90});
    auto corners = RectTransform::GetWorldCorners(o->transform());
    // Rotated a quarter turn: the local lower-left lands to the right of the centre.
    EXPECT_NEAR(corners[0].x, 960 + 100 + 50, 1e-3);
    EXPECT_NEAR(corners[0].y, 540 + 50 - 100, 1e-3);
    Vector2 local;
    // The null camera means an overlay canvas, where world units are screen pixels. Turning back
    // by 90 degrees takes the offset (0, 30) to the local point (30, 0).
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(
        o->transform(), {960 + 100, 540 + 50 + 30}, nullptr, local));
    EXPECT_NEAR(local.x, 30, 1e-3);
    EXPECT_NEAR(local.y, 0, 1e-3);
    // Turned, the 200x100 box is only 100 pixels wide on screen, so 49 is inside and 51 outside. A
    // test that ignored the rotation would accept both.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(o->transform(), {960 + 100 + 49, 540 + 50},
                                                                   nullptr));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(o->transform(),
                                                                    {960 + 100 + 51, 540 + 50}, nullptr));
}

TEST_F(UiRectTest, HelpersOnAnObjectWithoutRectLogAndDoNothing) {
    GameObject* plain = engine.CreateObject("Plain");
    EXPECT_EQ(RectTransform::GetRect(plain->transform()), Rect{});
    RectTransform::SetAnchoredPosition(plain->transform(), {5, 5});
    EXPECT_EQ(plain->transform()->localPosition(), Vector3{});
    EXPECT_TRUE(Logged("'Plain' has no rect", LogLevel::Error));
}

// The frame's layout keeps what it walks between frames; each change of the
// tree must reach it by the next frame.
TEST_F(UiRectTest, FrameLayoutFollowsChangesOfTheTreeBetweenFrames) {
    struct Case {
        const char* change;
        // A plain function pointer is enough as long as the lambdas capture nothing; whatever a
        // case needs must come in through the parameters.
        void (*apply)(Engine&, GameObject* a, GameObject* b, GameObject* c);
        Vector2 local;  // the child's local x-y after the next frame
    };
    // C is anchored to its parent's lower-left corner, (-200, -100) in A and (-100, -50) in B,
    // with an offset of (10, 10) unless the case changes it. Moved under B it must therefore land
    // at (-90, -40).
    const Case cases[] = {
        {"re-parented", [](Engine&, GameObject*, GameObject* b,
                           GameObject* c) { c->transform()->SetParent(b->transform(), false); },
         {-90, -40}},
        {"moved while its parent was off",
         [](Engine& e, GameObject* a, GameObject*, GameObject* c) {
             a->SetActive(false);
             // A frame has to run while A is off, so that the layout has passed over the subtree
             // before the write and must pick it up again afterwards.
             e.Step(1.0f / 60);
             c->transform()->rect()->anchoredPosition = {30, 30};
             a->SetActive(true);
         },
         {-170, -70}},
        {"a new sibling before it",
         [](Engine& e, GameObject* a, GameObject*, GameObject* c) {
             e.CreateObject("New", a->transform())->transform()->EnsureRect();
             c->transform()->SetSiblingIndex(1);
             c->transform()->rect()->anchorMin = c->transform()->rect()->anchorMax = {1, 1};
         },
         {210, 110}},
        {"its sibling destroyed",
         [](Engine& e, GameObject* a, GameObject*, GameObject* c) {
             e.DestroyImmediate(a->transform()->GetChild(0)->gameObject());
             c->transform()->rect()->anchoredPosition = {0, 0};
         },
         {-200, -100}},
    };
    for (const auto& k : cases) {
        GameObject* a = Element("A", nullptr, {0, 0}, {400, 200});
        GameObject* b = Element("B", nullptr, {300, 0}, {200, 100});
        Element("Sibling", a, {0, 0}, {10, 10});
        GameObject* c = Element("C", a, {10, 10}, {20, 20});
        c->transform()->rect()->anchorMin = c->transform()->rect()->anchorMax = {0, 0};
        Frame();
        // Proves that the first layout has run and what it gave, so that the change is applied to
        // a tree the layout already knows.
        ASSERT_EQ(c->transform()->localPosition(), Vector3(-190, -90, 0)) << k.change;
        k.apply(engine, a, b, c);
        Frame();
        Vector3 lp = c->transform()->localPosition();
        EXPECT_EQ(Vector2(lp.x, lp.y), k.local) << k.change;
        engine.DestroyImmediate(a);
        engine.DestroyImmediate(b);
    }
}

TEST_F(UiRectTest, AGraphicRebuildsInTheFrameItsParentIsResized) {
    GameObject* panel = Element("Panel", nullptr, {0, 0}, {400, 200});
    Image* image = ImageAt("Fill", panel, {0, 0}, {0, 0});
    RectData& fill = *image->transform()->rect();
    // Stretched over the whole panel with a zero sizeDelta, the image has the panel's size and
    // changes only through its parent.
    fill.anchorMin = {0, 0};
    fill.anchorMax = {1, 1};
    Frame();
    int built = image->rebuildCount();
    Frame();
    EXPECT_EQ(image->rebuildCount(), built) << "nothing changed";
    panel->transform()->rect()->sizeDelta = {600, 200};
    Frame();
    EXPECT_EQ(image->rebuildCount(), built + 1);
    // Starting both at 0 is fine because the mesh lies on both sides of its pivot; 600 wide means
    // -300 to 300.
    float left = 0, right = 0;
    for (const UIVertex& v : image->vertices()) {
        left = std::min(left, v.position.x);
        right = std::max(right, v.position.x);
    }
    EXPECT_EQ(left, -300);
    EXPECT_EQ(right, 300);
}

// After frames in which nothing changed the render pass skips its graphic
// check; each of these changes must still reach the mesh in the next frame.
TEST_F(UiRectTest, ASettledGraphicStillRebuildsOnEachKindOfChange) {
    struct Case {
        const char* change;
        std::function<void(Image*, GameObject* panel)> apply;
        float right;  // the mesh's right edge after the frame
    };
    // The panel is 400 wide, so the right edge starts at 200. A sizeDelta of 20 makes the image
    // 420 wide and gives 210; a 600 wide panel gives 300.
    const Case cases[] = {
        {"colour set", [](Image* i, GameObject*) { i->SetColor(Color::Red()); }, 200},
        {"own size written", [](Image* i, GameObject*) { i->transform()->rect()->sizeDelta = {20, 0}; }, 210},
        {"parent size written", [](Image*, GameObject* p) { p->transform()->rect()->sizeDelta = {600, 200}; }, 300},
        // Read at a size the layout never saw, then written back before the
        // next layout: the mesh must follow the size it ends up with.
        {"read at a passing size",
         [](Image* i, GameObject* p) {
             // vertices() can build the mesh for the 800 wide panel here. The width is 400 again
             // when the layout next looks, so comparing only with the last laid out size would
             // miss that the mesh is stale.
             p->transform()->rect()->sizeDelta = {800, 200};
             (void)i->vertices();
             p->transform()->rect()->sizeDelta = {400, 200};
         },
         200},
        {"switched off and on",
         [](Image* i, GameObject*) {
             i->gameObject()->SetActive(false);
             i->gameObject()->SetActive(true);
         },
         200},
    };
    for (const auto& k : cases) {
        GameObject* panel = Element("Panel", nullptr, {0, 0}, {400, 200});
        Image* image = ImageAt("Fill", panel, {0, 0}, {0, 0});
        RectData& fill = *image->transform()->rect();
        fill.anchorMin = {0, 0};
        fill.anchorMax = {1, 1};
        // Several idle frames are needed to get the render pass into the state where it skips its
        // check; without them the test would not cover the skip.
        for (int i = 0; i < 3; ++i) Frame();
        int built = image->rebuildCount();
        k.apply(image, panel);
        Frame();
        // Greater, not exactly one more: a case that reads vertices() may cause a rebuild of its
        // own.
        EXPECT_GT(image->rebuildCount(), built) << k.change;
        // Must come before the vertices() call below, which could rebuild the mesh itself and hide
        // that the render pass had not.
        EXPECT_FALSE(image->needsRebuild()) << k.change << ": the render pass left it stale";
        float right = -1;
        for (const UIVertex& v : image->vertices()) right = std::max(right, v.position.x);
        EXPECT_EQ(right, k.right) << k.change;
        int after = image->rebuildCount();
        Frame();
        EXPECT_EQ(image->rebuildCount(), after) << k.change << ": settled again";
        engine.DestroyImmediate(panel);
    }
}
