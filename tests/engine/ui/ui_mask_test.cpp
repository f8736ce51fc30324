/*
 * Checks that a masked viewport cuts off its content both for pointer hits and in the debug
 * picture. Build makes a red viewport with the chosen mask, a content object in it and a blue item
 * in that. The tests scroll the content or stretch the item past the viewport's edge, then probe
 * points on either side of that edge. Disabled and missing masks serve as the counterpart that
 * must not clip.
 */
#include "engine/asset/SceneReader.h"
#include "engine/render/DebugPicture.h"
#include "tests/engine/ui/UiTestKit.h"

using namespace ui_test;

namespace {

enum class MaskKind { Rect2D, Mask, Disabled, None };

class UiMaskTest : public UiFixture {
protected:
    GameObject* viewport = nullptr;
    GameObject* content = nullptr;
    Image* item = nullptr;

    // A 200×100 viewport at the canvas centre; its content holds a 50×50 item.
    void Build(MaskKind kind) {
        viewport = ImageAt("Viewport", nullptr, {0, 0}, {200, 100})->gameObject();
        viewport->GetComponent<Image>()->SetColor(Color::Red());
        // Keeps the viewport out of the hit list, so a probe on the item gives exactly one name,
        // Item.
        viewport->GetComponent<Image>()->raycastTarget = false;
        if (kind == MaskKind::Rect2D) viewport->AddComponent<RectMask2D>();
        if (kind == MaskKind::Mask) viewport->AddComponent<Mask>();
        if (kind == MaskKind::Disabled) viewport->AddComponent<RectMask2D>()->SetEnabled(false);
        content = Element("Content", viewport, {0, 0}, {200, 100});
        item = ImageAt("Item", content, {0, 0}, {50, 50});
        item->SetColor(Color::Blue());
    }
};

}  // namespace

TEST_F(UiMaskTest, ElementScrolledOutsideItsMaskedViewportTakesNoHit) {
    // The viewport spans 50 above and below the centre; the item is 50 high.
    struct Case {
        MaskKind kind;
        float scroll;  // content moved up by this much
        float probe;   // height of the probe above the centre
        bool hit;
    } cases[] = {
        {MaskKind::Rect2D, 0, 0, true},      {MaskKind::Rect2D, 120, 120, false},
        {MaskKind::Mask, 0, 0, true},        {MaskKind::Mask, 120, 120, false},
        {MaskKind::Disabled, 120, 120, true}, {MaskKind::None, 120, 120, true},
        // Half of it still inside: hit below the viewport's edge, not above.
        {MaskKind::Rect2D, 60, 45, true},    {MaskKind::Rect2D, 60, 55, false},
    };
    // Scrolled by 120, the item covers 95 to 145 above the centre, wholly past the edge at 50.
    // Scrolled by 60 it covers 35 to 85, so both probes lie on the item and only the mask tells 45
    // from 55.
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind) * 1000 + static_cast<int>(c.probe));
        Build(c.kind);
        RectTransform::SetAnchoredPosition(content->transform(), {0, c.scroll});
        Frame();
        EXPECT_EQ(HitNames({kCentre.x, kCentre.y + c.probe}) == std::vector<std::string>{"Item"}, c.hit);
        engine.DestroyImmediate(viewport);
    }
}

TEST_F(UiMaskTest, PressOutsideTheMaskReachesWhatLiesBehind) {
    Image* back = ImageAt("Back", nullptr, {0, 200}, {400, 100});
    Record(back->gameObject());
    // Built after Back, so the item lies in front of it; if the mask were ignored, the item would
    // take the tap.
    Build(MaskKind::Rect2D);
    Record(item->gameObject());
    RectTransform::SetAnchoredPosition(content->transform(), {0, 200});
    Tap(ScreenOf(item->gameObject()));
    EXPECT_EQ(Count("click:Back"), 1);
    EXPECT_EQ(Count("click:Item"), 0);
}

TEST_F(UiMaskTest, DebugPictureDrawsMaskedGraphicsOnlyInsideTheMask) {
    GameObject* camObj = engine.CreateObject("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->transform()->SetPosition({0, 0, -10});
    camObj->AddComponent<Camera>();
    Build(MaskKind::Mask);
    // The item now reaches 100 above the centre but the viewport only 50, so the probe at 80 lies
    // on the item and outside the mask. The probe 80 to the side is past the item's half width of
    // 25 and shows the viewport.
    item->gameObject()->transform()->EnsureRect().sizeDelta = {50, 200};
    Frame();
    DebugFrame f = RenderDebugFrame();
    int x = static_cast<int>(kCentre.x);
    EXPECT_EQ(f.At(x, static_cast<int>(kCentre.y)), (Color32{0, 0, 255, 255}));
    Color32 above = f.At(x, static_cast<int>(kCentre.y) + 80);
    EXPECT_NE(above, (Color32{0, 0, 255, 255})) << "clipped at the viewport's edge";
    EXPECT_EQ(f.At(x + 80, static_cast<int>(kCentre.y)), (Color32{255, 0, 0, 255})) << "the mask graphic shows";

    // Hiding the mask's own graphic must not stop it from letting the item through, hence the
    // second check at the centre.
    viewport->GetComponent<Mask>()->showMaskGraphic = false;
    DebugFrame g = RenderDebugFrame();
    EXPECT_NE(g.At(x + 80, static_cast<int>(kCentre.y)), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(g.At(x, static_cast<int>(kCentre.y)), (Color32{0, 0, 255, 255}));
}

TEST_F(UiMaskTest, RegisteredForSceneData) {
    RegisterUiTypes();
    Build(MaskKind::Mask);
    std::string err;
    EXPECT_TRUE(SetFieldByName(*viewport->GetComponent<Mask>(), "showMaskGraphic", false, &err)) << err;
    EXPECT_FALSE(viewport->GetComponent<Mask>()->showMaskGraphic);
    EXPECT_NE(ComponentRegistry::Get().Find("RectMask2D"), nullptr);
}
