/*
 * Asks which graphics lie under a screen point and in what order they come back, mostly by
 * comparing object names front to back. The tests place images by their offset from the canvas
 * centre, which is the screen point (960, 540), and then probe that point or one near an edge. A
 * hit needs a canvas with its own enabled ray caster, and the order is settled between canvases
 * first and by hierarchy within a canvas second.
 */
#include <functional>

#include "tests/engine/ui/UiTestKit.h"

using namespace ui_test;

class UiRaycastTest : public UiFixture {};

// Drawing goes parent before child and earlier sibling before later, here Panel, A, AChild, B, and
// the hits are that list reversed. B is shifted by 20 but spans -80 to 120 and still covers the
// centre; Elsewhere starts at 225 and misses it.
TEST_F(UiRaycastTest, ReturnsEveryHitFrontToBackLastDrawnFirst) {
    GameObject* panel = ImageAt("Panel", nullptr, {0, 0}, {600, 600})->gameObject();
    GameObject* a = ImageAt("A", panel, {0, 0}, {200, 200})->gameObject();
    ImageAt("AChild", a, {0, 0}, {50, 50});
    ImageAt("B", panel, {20, 0}, {200, 200});
    ImageAt("Elsewhere", panel, {250, 250}, {50, 50});
    std::vector<std::string> expected{"B", "AChild", "A", "Panel"};
    EXPECT_EQ(HitNames(kCentre), expected);
    auto hits = EventSystem::RaycastAll(kCentre);
    ASSERT_EQ(hits.size(), 4u);
    // AChild is fetched through A's transform, which ties the hit to the graphic itself and not
    // just to a name.
    EXPECT_EQ(hits[1].graphic.Get(), a->transform()->GetChild(0)->gameObject()->GetComponent<Graphic>());
    // The index counts from 0 at the front, so the last of four hits has 3.
    EXPECT_EQ(hits[3].index, 3);
}

TEST_F(UiRaycastTest, OnlyActiveEnabledTargetsWhoseRectHoldsThePoint) {
    struct Case {
        const char* what;
        std::function<void(Image&)> change;
        Vector2 point;
        bool hit;
    };
    // The target is 100 wide around x = 960, so it ends at 1010: that pixel still counts and
    // 1010.5 does not.
    const Case cases[] = {
        {"plain", [](Image&) {}, kCentre, true},
        {"right edge counts", [](Image&) {}, {1010, 540}, true},
        {"just outside", [](Image&) {}, {1010.5f, 540}, false},
        {"transparent still hits",
         [](Image& i) {
             // Zero alpha makes the image invisible but leaves it a raycast target.
             i.SetColor({1, 1, 1, 0});
         },
         kCentre, true},
        {"raycast target off", [](Image& i) { i.raycastTarget = false; }, kCentre, false},
        {"graphic disabled", [](Image& i) { i.SetEnabled(false); }, kCentre, false},
        {"object inactive", [](Image& i) { i.gameObject()->SetActive(false); }, kCentre, false},
        {"canvas disabled", [this](Image&) { canvas->SetEnabled(false); }, kCentre, false},
        {"ray caster disabled",
         [this](Image&) { canvasObject->GetComponent<GraphicRaycaster>()->SetEnabled(false); }, kCentre,
         false},
    };
    for (const auto& c : cases) {
        // The last two cases switch off parts of the shared canvas, so both are switched on again
        // before each case.
        canvas->SetEnabled(true);
        canvasObject->GetComponent<GraphicRaycaster>()->SetEnabled(true);
        Image* img = ImageAt("Target", nullptr, {0, 0}, {100, 100});
        c.change(*img);
        EXPECT_EQ(HitNames(c.point).size(), c.hit ? 1u : 0u) << c.what;
        // The target has to go before the next case, or the hit count would include it.
        engine.DestroyImmediate(img->gameObject());
    }
}

// Overlay canvases come ahead of camera canvases, and the sorting order decides within each kind.
// InDefault therefore precedes InCamHigh in spite of the latter's order 3, and InCamHigh precedes
// InCamLow although it was created later.
TEST_F(UiRaycastTest, CanvasOrderComesBeforeHierarchy) {
    GameObject* camObj = engine.CreateObject("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->transform()->SetPosition({0, 0, -10});
    Camera* cam = camObj->AddComponent<Camera>();

    auto makeCanvas = [&](const char* name, Canvas::RenderMode mode, int order) {
        GameObject* o = engine.CreateObject(name);
        Canvas* c = o->AddComponent<Canvas>();
        c->renderMode = mode;
        c->sortingOrder = order;
        // The overlay canvas gets the camera too, which leaves mode and order as the differences
        // between the canvases.
        c->SetWorldCamera(cam);
        o->AddComponent<GraphicRaycaster>();
        return o;
    };
    GameObject* camLow = makeCanvas("CamLow", Canvas::RenderMode::ScreenSpaceCamera, 0);
    GameObject* camHigh = makeCanvas("CamHigh", Canvas::RenderMode::ScreenSpaceCamera, 3);
    ImageAt("InDefault", nullptr, {0, 0}, {100, 100});
    ImageAt("InCamLow", camLow, {0, 0}, {100, 100});
    ImageAt("InCamHigh", camHigh, {0, 0}, {100, 100});
    GameObject* overlayHigh = makeCanvas("OverlayHigh", Canvas::RenderMode::ScreenSpaceOverlay, 9);
    ImageAt("InOverlayHigh", overlayHigh, {0, 0}, {100, 100});
    Frame();
    std::vector<std::string> expected{"InOverlayHigh", "InDefault", "InCamHigh", "InCamLow"};
    EXPECT_EQ(HitNames(kCentre), expected);
}

TEST_F(UiRaycastTest, ScreenCameraCanvasIsHitWhereItsCameraShowsIt) {
    GameObject* camObj = engine.CreateObject("Main Camera");
    // The camera stands off the origin, so the canvas must follow it for the button to appear at
    // its usual pixel.
    camObj->transform()->SetPosition({3, 2, -10});
    Camera* cam = camObj->AddComponent<Camera>();
    cam->orthographicSize = 5.4f;
    canvas->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
    canvas->SetWorldCamera(cam);
    GameObject* btn = ImageAt("Btn", nullptr, {300, -200}, {100, 60})->gameObject();
    Frame();
    Vector2 screen = RectTransformUtility::WorldToScreenPoint(cam, btn->transform()->position());
    EXPECT_NEAR(screen.x, 960 + 300, 1e-2);
    EXPECT_NEAR(screen.y, 540 - 200, 1e-2);
    // The button covers x 1210 to 1310 and y 310 to 370. The point (1309, 311) is one pixel inside
    // its lower right corner, and x = 1311 below is one pixel outside.
    auto hits = EventSystem::RaycastAll({1260 + 49, 340 - 29});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].eventCamera.Get(), cam);
    // The hit distance is counted from the near clip plane, not from the camera position.
    EXPECT_NEAR(hits[0].distance, canvas->planeDistance - cam->nearClipPlane, 1e-3);
    EXPECT_TRUE(HitNames({1260 + 51, 340}).empty());
}

TEST_F(UiRaycastTest, NestedCanvasNeedsItsOwnRayCaster) {
    GameObject* nested = Element("Nested", nullptr, {0, 0}, {300, 300});
    nested->AddComponent<Canvas>();
    ImageAt("Inner", nested, {0, 0}, {100, 100});
    ImageAt("Outer", nullptr, {0, 0}, {400, 400});
    // The root canvas has a ray caster, but it does not report graphics that belong to the nested
    // canvas.
    EXPECT_EQ(HitNames(kCentre), std::vector<std::string>{"Outer"});
    nested->AddComponent<GraphicRaycaster>();
    std::vector<std::string> both{"Outer", "Inner"};
    EXPECT_EQ(HitNames(kCentre), both) << "the nested canvas shares its root's order; Outer draws later";
}

TEST_F(UiRaycastTest, RayCasterIsFoundAmongParentsAndHitsMatchByName) {
    GameObject* menu = ImageAt("Menu", nullptr, {0, 0}, {300, 300})->gameObject();
    GameObject* back = ImageAt("Back_Btn", menu, {0, 0}, {80, 80})->gameObject();
    GraphicRaycaster* caster = GraphicRaycaster::FindInParents(back);
    ASSERT_EQ(caster, canvasObject->GetComponent<GraphicRaycaster>());
    EXPECT_EQ(caster->Raycast(kCentre).size(), 2u);
    EXPECT_TRUE(EventSystem::IsPointOverObjectNamed(kCentre, "Back_Btn"));
    // Back_Btn ends at x = 1000, while Menu reaches 1110, so this point is over the parent alone.
    EXPECT_FALSE(EventSystem::IsPointOverObjectNamed({960 + 100, 540}, "Back_Btn"));
    // The name has to match as a whole; a leading part is not enough.
    EXPECT_FALSE(EventSystem::IsPointOverObjectNamed(kCentre, "Back"));
    GameObject* loose = engine.CreateObject("Loose");
    EXPECT_EQ(GraphicRaycaster::FindInParents(loose), nullptr);
}

// Decor covers the centre and its canvas has order 5, yet nothing is reported, because the ray
// caster of one canvas does not serve another.
TEST_F(UiRaycastTest, ACanvasWithoutRayCasterTakesNoHits) {
    GameObject* silent = engine.CreateObject("Silent");
    silent->AddComponent<Canvas>()->sortingOrder = 5;
    ImageAt("Decor", silent, {0, 0}, {500, 500});
    EXPECT_TRUE(HitNames(kCentre).empty());
}
