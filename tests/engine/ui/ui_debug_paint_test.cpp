/*
 * Paints a debug picture of a scene with two overlapping images and compares single pixels, to
 * show that images are drawn in sibling order and that an inactive one is left out.
 */
#include "engine/render/DebugPicture.h"
#include "tests/engine/ui/UiTestKit.h"

using namespace ui_test;

class UiDebugPaint : public UiFixture {};

TEST_F(UiDebugPaint, ImagesAreDrawnOverTheSceneInCanvasThenHierarchyOrder) {
    GameObject* camObj = engine.CreateObject("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->transform()->SetPosition({0, 0, -10});
    camObj->AddComponent<Camera>();
    Image* back = ImageAt("back", nullptr, {0, 0}, {200, 200});
    back->SetColor(Color::Red());
    Image* front = ImageAt("front", nullptr, {50, 0}, {100, 100});
    front->SetColor(Color::Blue());
    engine.Step(1.0f / 60);
    DebugFrame f = RenderDebugFrame();
    ASSERT_EQ(f.width, Screen::width());
    // Find the painted colours at the back-only and the overlapping points.
    Vector2 onBack = RectTransformUtility::WorldToScreenPoint(nullptr, back->transform()->position());
    Vector2 onFront = RectTransformUtility::WorldToScreenPoint(nullptr, front->transform()->position());
    // The back image reaches 100 pixels to each side of its centre and the front one covers 0 to
    // 100 on the right, so 80 to the left shows only the back.
    Color32 b = f.At(static_cast<int>(onBack.x) - 80, static_cast<int>(onBack.y));
    Color32 c = f.At(static_cast<int>(onFront.x), static_cast<int>(onFront.y));
    EXPECT_EQ(b, (Color32{255, 0, 0, 255}));
    EXPECT_EQ(c, (Color32{0, 0, 255, 255})) << "the later sibling is drawn on top";
    // No engine step follows, so the next picture must read the active state directly.
    front->gameObject()->SetActive(false);
    DebugFrame g = RenderDebugFrame();
    EXPECT_EQ(g.At(static_cast<int>(onFront.x), static_cast<int>(onFront.y)), (Color32{255, 0, 0, 255}));
}
