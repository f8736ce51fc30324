/*
 * Draws small scenes with the debug renderer and compares single pixels, or the order of the
 * renderers, with values worked out by hand. The fixture sets up a fixed screen and camera, so a
 * world position translates to a known pixel. Tests add objects, render to a DebugFrame, a PNG
 * file or a render texture, and look at points inside, outside and on the edges of shapes. Sorting
 * layers, overlay painters, the screenshot switch and the active render texture outlive a single
 * test, so a test that changes one of them puts it back before it ends.
 */
#include <functional>

#include "engine/camera/Camera.h"
#include "engine/asset/SceneReader.h"
#include "engine/data/AppPaths.h"
#include "tests/engine/render/RenderTestUtil.h"

using namespace engine;
using render_test::RenderTest;

namespace {

// A 200 x 100 screen seeing 20 x 10 world units: 10 pixels a unit, the world
// origin at pixel (100, 50).
class DebugPictureTest : public RenderTest {
protected:
    void SetUp() override {
        // The base must run first: it registers the render types and prepares dir, which the tests
        // write their pictures to.
        RenderTest::SetUp();
        Screen::Set(200, 100);
        GameObject* camObj = engine.CreateObject("Main Camera");
        camObj->SetTag("MainCamera");
        camObj->transform()->SetPosition({0, 0, -10});
        cam = camObj->AddComponent<Camera>();
        // This is half the height of the view: 2 * 5 = 10 units over 100 pixels gives the 10
        // pixels a unit.
        cam->orthographicSize = 5;
        // The blue of 0.2 becomes 0.2 * 255 = 51 in kBackground. The alpha of 0 does not reach the
        // frame, whose background pixels are expected to be opaque.
        cam->backgroundColor = {0, 0, 0.2f, 0};
    }

    // A box of pixels-less sprite: drawn as a rectangle in its colour.
    SpriteRenderer* Box(const std::string& name, Vector3 pos, Vector2 size, Color c, int order,
                        Transform* parent = nullptr) {
        GameObject* o = engine.CreateObject(name, parent);
        o->transform()->SetPosition(pos);
        auto* r = o->AddComponent<SpriteRenderer>();
        // Sprites made this way count 100 pixels to a world unit, so a size of 4 needs a rectangle
        // 400 wide.
        r->SetSprite(Sprite::CreateWithoutTexture({0, 0, size.x * 100, size.y * 100}));
        r->color = c;
        r->sortingOrder = order;
        return r;
    }

    // Pixel of the written picture at screen (x, y), y up.
    static Color32 PixelAt(const PngImage& img, int x, int y) {
        // The decoded rows start at the top of the picture, so y is turned round: in a picture 100
        // high, y = 75 is row 24.
        return img.pixels[static_cast<std::size_t>(img.height - 1 - y) * img.width + x];
    }
    static Color32 ScreenPixel(const DebugFrame& f, Vector2 world) {
        // World (-0.5, 0) becomes pixel (95, 50). The cast drops the fraction, which rounds down
        // as long as the point is on the screen.
        return f.At(static_cast<int>(100 + world.x * 10), static_cast<int>(50 + world.y * 10));
    }
    PngImage ReadPng(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        PngImage img;
        std::string why;
        // The ASSERT macros return without a value and cannot be used in a function that returns
        // one. After a failed decode the caller therefore still gets an image, which is why
        // callers assert a dimension before they index pixels.
        EXPECT_TRUE(DecodePng({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, img, why)) << why;
        return img;
    }

    static constexpr Color32 kRed{255, 0, 0, 255};
    static constexpr Color32 kBlue{0, 0, 255, 255};
    static constexpr Color32 kBackground{0, 0, 51, 255};
    Camera* cam = nullptr;
};

std::vector<std::string> Names(const std::vector<Renderer*>& rs) {
    std::vector<std::string> out;
    for (Renderer* r : rs) out.push_back(r->gameObject()->name());
    return out;
}

TEST_F(DebugPictureTest, SpriteMaskDrawsItsBoundsOutlineAndClipsNothing) {
    // The sprite is 4 wide and covers pixels 80 to 119, so it reaches beyond the mask on both
    // sides.
    SpriteRenderer* held = Box("Spatula", {0, 0, 0}, {4, 2}, Color::Red(), 0);
    GameObject* o = engine.CreateObject("mask");
    o->transform()->SetPosition({0, 0, -1});
    auto* mask = o->AddComponent<SpriteMask>();
    std::string err;
    ASSERT_TRUE(SetFieldByName(*held, "maskInteraction", "VisibleInsideMask", &err)) << err;
    EXPECT_EQ(held->maskInteraction, SpriteMaskInteraction::VisibleInsideMask);
    EXPECT_EQ(GetFieldByName(*held, "maskInteraction"), "VisibleInsideMask");
    ASSERT_TRUE(SetFieldByName(*mask, "isCustomRangeActive", true, &err)) << err;
    ASSERT_TRUE(SetFieldByName(*mask, "frontSortingOrder", 5, &err)) << err;
    ASSERT_TRUE(SetFieldByName(*mask, "backSortingLayerName", "Back", &err)) << err;
    EXPECT_EQ(GetFieldByName(*mask, "frontSortingOrder"), 5);
    EXPECT_EQ(GetFieldByName(*mask, "backSortingLayerName"), "Back");

    DebugFrame f = RenderDebugFrame();
    EXPECT_EQ(ScreenPixel(f, {0, 0}), kRed) << "a mask without a sprite draws nothing";

    // At 100 pixels a unit this is 2 x 2 units, centred on the mask's object.
    mask->sprite = Sprite::CreateWithoutTexture({0, 0, 200, 200});
    f = RenderDebugFrame();
    const Color32 outline = Color32::FromColor(SpriteMask::kOutline);
    // The mask covers world [-1, 1]: pixels 90..109 across, 40..59 up.
    for (auto [x, y] : {std::pair{90, 50}, {109, 50}, {100, 40}, {100, 59}, {90, 40}})
        EXPECT_EQ(f.At(x, y), outline) << x << "," << y;
    EXPECT_EQ(f.At(100, 50), kRed) << "inside the outline the sprite shows unclipped";
    EXPECT_EQ(f.At(80, 50), kRed) << "outside the mask it shows as well";
    // This pixel touches the outline's left column at 90, so the outline does not spread outwards.
    EXPECT_EQ(f.At(89, 50), kRed);

    mask->SetEnabled(false);
    f = RenderDebugFrame();
    // The same pixel held the outline before; with the mask disabled the sprite shows there again.
    EXPECT_EQ(f.At(90, 50), kRed);
}

}  // namespace

TEST_F(DebugPictureTest, OverlappingRectanglesDrawInSortingOrder) {
    SpriteRenderer* red = Box("Red", {-1, 0, 0}, {4, 4}, Color::Red(), 1);
    SpriteRenderer* blue = Box("Blue", {1, 0, 0}, {4, 4}, Color::Blue(), 2);
    struct Case {
        const char* name;
        int redOrder, blueOrder;
        Color32 overlap;
    };
    // Only the sorting orders differ between the cases. The boxes stay where they are, red over x
    // from -3 to 1 and blue from -1 to 3, so just the overlap changes colour.
    const Case cases[] = {{"blueAbove", 1, 2, kBlue}, {"redAbove", 3, 2, kRed}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        red->sortingOrder = c.redOrder;
        blue->sortingOrder = c.blueOrder;
        std::string file = (dir / (std::string(c.name) + ".png")).string();
        ASSERT_TRUE(RenderDebugPicture(file));
        PngImage img = ReadPng(file);
        ASSERT_EQ(img.width, 200);
        ASSERT_EQ(img.height, 100);
        EXPECT_EQ(PixelAt(img, 100, 50), c.overlap) << "the overlap at the origin";
        EXPECT_EQ(PixelAt(img, 75, 50), kRed) << "red alone at x = -2.5";
        EXPECT_EQ(PixelAt(img, 125, 50), kBlue) << "blue alone at x = 2.5";
        EXPECT_EQ(PixelAt(img, 100, 75), kBackground) << "above both";
        EXPECT_EQ(PixelAt(img, 5, 5), kBackground);
        // Edges: red covers x in [-3, 1), so pixel 69 (x = -3.05) is outside.
        EXPECT_EQ(PixelAt(img, 69, 50), kBackground);
        // A pixel counts as covered when its centre is: pixel 70 has its centre at (70.5 - 100) /
        // 10 = -2.95, just inside red's left edge.
        EXPECT_EQ(PixelAt(img, 70, 50), kRed);
    }
}

// At distance 10 the view is 2 * 10 * tan(45°) = 20 units tall, or 5 pixels a unit, so the near
// box reaches 5 pixels to each side of the centre. At distance 20 it is 2.5 pixels a unit and the
// far box reaches 2.5. Pixel 103 therefore shows only the near box, and 107 shows neither.
TEST_F(DebugPictureTest, PerspectiveCameraSeesNearerThingsLarger) {
    cam->orthographic = false;
    cam->fieldOfView = 90;  // 10 units from the camera the view is 20 tall
    Box("Near", {0, 0, 0}, {2, 2}, Color::Red(), 0);
    Box("Far", {0, 0, 10}, {2, 2}, Color::Blue(), 1);
    DebugFrame f = RenderDebugFrame();
    EXPECT_EQ(f.At(100, 50), kBlue) << "order wins over distance";
    EXPECT_EQ(f.At(100 + 3, 50), kRed) << "the far box covers half as many pixels";
    EXPECT_EQ(f.At(100 + 7, 50), kBackground);
}

// Compares the sorted list itself instead of pixels, so the boxes can all lie at the same x and y.
// Each case isolates one rule, and its expected names run from the first drawn to the last.
TEST_F(DebugPictureTest, DrawOrderUsesGroupsThenOrderThenDepthThenHierarchy) {
    struct Case {
        const char* name;
        std::function<void(Transform*)> build;
        std::vector<std::string> expected;
    };
    auto box = [this](const char* n, Transform* parent, int order, float z = 0) {
        return Box(n, {0, 0, z}, {1, 1}, Color::White(), order, parent);
    };
    auto group = [this](const char* n, Transform* parent, int order, bool on = true) {
        GameObject* g = engine.CreateObject(n, parent);
        auto* sg = g->AddComponent<SortingGroup>();
        sg->sortingOrder = order;
        sg->SetEnabled(on);
        return g->transform();
    };
    const Case cases[] = {
        {"byOrder", [&](Transform* root) { box("a", root, 1), box("b", root, 0); }, {"b", "a"}},
        {"farFirst", [&](Transform* root) { box("a", root, 0, 0), box("b", root, 0, 5); }, {"b", "a"}},
        {"thenHierarchy", [&](Transform* root) { box("a", root, 0), box("b", root, 0); }, {"a", "b"}},
        {"groupOrderWins",
         [&](Transform* root) {
             // On its own, a's order of 0 would put it before b's 5; the group's 10 stands in for
             // it and puts it last.
             box("a", group("g", root, 10), 0);
             box("b", root, 5);
         },
         {"b", "a"}},
        {"disabledGroupIgnored",
         [&](Transform* root) {
             // With the group disabled, a is compared by its own order again, 0 against 5.
             box("a", group("g", root, 10, false), 0);
             box("b", root, 5);
         },
         {"a", "b"}},
        {"groupSortsItsOwnInside",
         [&](Transform* root) {
             // Seen from outside, the group is one item of order 0. It ties with b and comes first
             // by hierarchy, and it stays before d although a's own 9 is greater than d's 1.
             Transform* g = group("g", root, 0);
             box("a", g, 9);
             box("c", g, 1);
             box("b", root, 0);
             box("d", root, 1);
         },
         {"c", "a", "b", "d"}},
        {"nestedGroups",
         [&](Transform* root) {
             // The -100 counts only inside the inner group. Within outer, that group's 5 is
             // compared with c's 2, so c comes first; outer's own 1 places both after b.
             Transform* outer = group("outer", root, 1);
             box("a", group("inner", outer, 5), -100);
             box("c", outer, 2);
             box("b", root, 0);
         },
         {"b", "c", "a"}},
        {"hiddenOnesSkipped",
         [&](Transform* root) {
             // A disabled renderer and an inactive object are both left out of the list, not just
             // left undrawn.
             box("a", root, 0)->SetEnabled(false);
             box("b", root, 0)->gameObject()->SetActive(false);
             box("c", root, 0);
         },
         {"c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* root = engine.CreateObject("Case");
        c.build(root->transform());
        EXPECT_EQ(Names(RenderersInDrawOrder(*cam)), c.expected);
        // Removed at once, because otherwise its renderers would appear in the next case's list.
        engine.DestroyImmediate(root);
    }

    // Layers are listed from back to front and win over the order within a layer: back's 5 still
    // comes before front's -5. A name not in the list sorts where Default stands.
    SortingLayer::SetLayers({"Back", "Default", "Front"});
    GameObject* root = engine.CreateObject("Layers");
    box("front", root->transform(), -5)->sortingLayerName = "Front";
    box("back", root->transform(), 5)->sortingLayerName = "Back";
    box("plain", root->transform(), 0)->sortingLayerName = "NoSuchLayer";
    EXPECT_EQ(Names(RenderersInDrawOrder(*cam)), (std::vector<std::string>{"back", "plain", "front"}));
    SortingLayer::SetLayers({});
}

TEST_F(DebugPictureTest, SpritePixelsAreSampledFlippedTintedAndOnlyOnceUploaded) {
    // 2 x 1 pixels at 1 pixel a unit: left half red, right half green.
    auto tex = Picture(2, 1, [](int x, int) { return x == 0 ? Color::Red() : Color::Green(); });
    GameObject* o = engine.CreateObject("Pic");
    auto* r = o->AddComponent<SpriteRenderer>();
    // At 1 pixel a unit with a centred pivot, the picture covers x from -1 to 1 and y from -0.5 to
    // 0.5. World x = -0.5 falls in the red pixel and 1.5 lies outside.
    r->SetSprite(Sprite::Create(tex, {0, 0, 2, 1}, {0.5f, 0.5f}, 1));
    const Color32 green{0, 255, 0, 255};

    DebugFrame f = RenderDebugFrame();
    EXPECT_EQ(ScreenPixel(f, {-0.5f, 0}), kRed);
    EXPECT_EQ(ScreenPixel(f, {0.5f, 0}), green);
    EXPECT_EQ(ScreenPixel(f, {1.5f, 0}), kBackground);

    r->flipX = true;
    f = RenderDebugFrame();
    EXPECT_EQ(ScreenPixel(f, {-0.5f, 0}), green);
    r->flipX = false;

    // Half-transparent white tint over the dark blue background.
    r->color = {1, 1, 1, 0.5f};
    f = RenderDebugFrame();
    // Half of red's 255 is 127.5, rounded to 128; half of the background's blue of 51 is 25.5,
    // rounded to 26. The frame itself stays opaque.
    EXPECT_EQ(ScreenPixel(f, {-0.5f, 0}), (Color32{128, 0, 26, 255}));
    r->color = Color::White();

    tex->SetPixel(0, 0, Color::Blue());
    EXPECT_EQ(ScreenPixel(RenderDebugFrame(), {-0.5f, 0}), kRed) << "not shown before Apply";
    tex->Apply();
    EXPECT_EQ(ScreenPixel(RenderDebugFrame(), {-0.5f, 0}), kBlue);

    // Turned a quarter about z, the 2 x 1 picture stands upright.
    o->transform()->SetLocalEulerAngles({0, 0, 90});
    f = RenderDebugFrame();
    // The turn is counter-clockwise, so the left pixel, blue by now, ends up at the bottom.
    EXPECT_EQ(ScreenPixel(f, {0, -0.5f}), kBlue);
    EXPECT_EQ(ScreenPixel(f, {0, 0.5f}), green);
    // This point was inside the picture before the turn, when it reached 1 unit to each side; now
    // it reaches only 0.5.
    EXPECT_EQ(ScreenPixel(f, {0.7f, 0}), kBackground);

    tex->Free();
    f = RenderDebugFrame();
    EXPECT_EQ(ScreenPixel(f, {0, 0.5f}), (Color32{255, 255, 255, 255})) << "a freed picture draws as its rectangle";
}

TEST_F(DebugPictureTest, LinesAndOverlayPaintersAppearOnTheScreenFrame) {
    GameObject* wall = engine.CreateObject("Wall");
    auto* line = wall->AddComponent<LineRenderer>();
    line->SetPositions({{-5, -3, 0}, {5, -3, 0}});
    // A width of 1 around y = -3 covers y from -3.5 to -2.5, so the check at y = -4 falls on the
    // background.
    line->startWidth = line->endWidth = 1;
    line->startColor = line->endColor = Color::Green();
    int calls = 0;
    int id = AddDebugOverlayPainter([&](DebugFrame& frame, const Camera* camera) {
        ++calls;
        EXPECT_EQ(camera, cam);
        // The rectangle covers x from 0 to 9 and y from 90 to 99, counted from the bottom as in
        // DebugFrame::At.
        frame.FillRect({0, 90, 10, 10}, Color::White());
    });
    DebugFrame f = RenderDebugFrame();
    EXPECT_EQ(ScreenPixel(f, {0, -3}), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(ScreenPixel(f, {0, -4}), kBackground);
    EXPECT_EQ(f.At(5, 95), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(calls, 1);
    // The painter holds a reference to the local calls, so it has to be removed before the test
    // returns.
    RemoveDebugOverlayPainter(id);
    EXPECT_EQ(RenderDebugFrame().At(5, 95), kBackground);
    EXPECT_EQ(calls, 1);
}

TEST_F(DebugPictureTest, ScreenshotsWriteTheScreenOrABlankPictureOfItsSize) {
    Box("Red", {0, 0, 0}, {2, 2}, Color::Red(), 0);
    std::string file = (dir / "shot.png").string();
    ASSERT_TRUE(ScreenCapture::CaptureScreenshot(file));
    PngImage img = ReadPng(file);
    ASSERT_EQ(img.width, 200);
    EXPECT_EQ(PixelAt(img, 100, 50), kRed);

    ScreenCapture::SetDrawDebugFrame(false);
    ASSERT_TRUE(ScreenCapture::CaptureScreenshot(file));
    img = ReadPng(file);
    ASSERT_EQ(img.height, 100);
    // With drawing switched off, the file still has the screen's size but is plain black, not the
    // camera's background colour.
    EXPECT_EQ(PixelAt(img, 100, 50), (Color32{0, 0, 0, 255}));
    ScreenCapture::SetDrawDebugFrame(true);

    AppPaths::Get().SetDataPath(dir.string());
    // A relative name is resolved against the data path set above. One that leads out of it with
    // .. returns false and logs an error.
    EXPECT_TRUE(ScreenCapture::CaptureScreenshot("Screenshot.png"));
    EXPECT_TRUE(std::filesystem::exists(dir / "Screenshot.png"));
    EXPECT_FALSE(ScreenCapture::CaptureScreenshot("../escape.png"));
    EXPECT_TRUE(LoggedError("refused"));
    // Missing folders are not created for a screenshot; the call returns false.
    EXPECT_FALSE(ScreenCapture::CaptureScreenshot((dir / "no/such/folder/x.png").string()));
    AppPaths::Reset();

    auto tex = ScreenCapture::CaptureScreenshotAsTexture();
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->GetPixel(100, 50), Color::Red());
}

TEST_F(DebugPictureTest, CameraRendersIntoARenderTextureThatATextureCanReadBack) {
    Box("Red", {0, 0, 0}, {2, 2}, Color::Red(), 0);
    auto rt = std::make_shared<RenderTexture>(40, 20);
    RenderCameraToTexture(*cam, *rt);
    // The target is 40 pixels wide for a view of 20 units, so 2 pixels a unit, and the box covers
    // pixels 18 to 21 across and 8 to 11 up.
    EXPECT_EQ(rt->At(20, 10), kRed) << "the view fits the target's size";
    EXPECT_EQ(rt->At(1, 1), kBackground);

    RenderTexture::SetActive(rt);
    Texture2D photo(40, 20, TextureFormat::ARGB32);
    // Reads from the active render texture. With none active, as further down, the source is the
    // screen.
    photo.ReadPixels({0, 0, 40, 20}, 0, 0);
    photo.Apply();
    RenderTexture::SetActive(nullptr);
    EXPECT_EQ(photo.GetPixel(20, 10), Color::Red());
    // Only the explicit Apply counts; ReadPixels does not add one.
    EXPECT_EQ(photo.applyCount(), 1);

    // 190 + 20 = 210 runs past the right edge of the screen, and the call reports this in the log.
    photo.ReadPixels({190, 0, 20, 20}, 0, 0);  // the screen, 200 wide
    EXPECT_TRUE(LoggedError("outside the read target"));
}
