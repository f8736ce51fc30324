/*
 * Checks three kinds of painter, a UI canvas, a sprite board and a line drawer, by comparing the
 * texels or line points they leave with a simple rule. The early tests call the painter's own
 * methods with a screen point, while the later ones send touch frames, so that press, drag and
 * release go through the colliders. Texels are read from the last upload, so paint that never
 * reached the texture counts as missing. PixelCamera has to run before points from Screen are
 * used, because it makes one world unit one pixel. The closing fixture adds a reference camera and
 * checks that painting holds camera panning back and then returns it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "play/MyCollButton.h"
#include "tests/props/PaintersWorld.h"

using engine::Color;
using engine::Vector2;
using engine::Vector3;

namespace {

const Color kRed{1, 0, 0, 1};

class PaintersTest : public PaintersWorld {};

// Here x and y are measured from the canvas centre, one unit a texel, and `paints` says whether
// the dab may leave any texel at all.
struct EdgeCase {
    const char* label;
    float x, y;
    int radius;
    bool paints;
};

// The centre of the dab decides, not its reach: at x = 50 a radius of 50 would cover half the
// canvas, yet nothing may be painted, while x = 49.5 paints.
TEST_F(PaintersTest, ADabOnOrPastTheCanvasEdgePaintsNothing) {
    PixelCamera();
    // A 100 x 60 canvas: its edges at x = ±50 and y = ±30.
    const EdgeCase cases[] = {
        {"on the right edge", 50, 0, 50, false},   {"on the left edge", -50, 0, 50, false},
        {"on the top edge", 0, 30, 50, false},     {"on the bottom edge", 10, -30, 5, false},
        {"past the right edge", 53, 0, 50, false}, {"past a corner", -51, 31, 50, false},
        {"just inside the right edge", 49.5f, 0, 50, true}, {"at the centre", 0, 0, 3, true},
    };
    for (const EdgeCase& c : cases) {
        Paint* p = CanvasPainter(100, 60);
        p->brushSize = c.radius;
        p->choosedColor = kRed;
        Vector2 s = Screen(c.x, c.y);
        p->CheckPoint({s.x, s.y, 0});
        EXPECT_EQ(p->PaintedTexels() > 0, c.paints) << c.label;
        // The canvases are built on the same spot, so the old one goes at once and cannot lie
        // under the next case's point.
        engine::object::DestroyImmediate(p->gameObject());
    }
}

// The dab's centre is column 90, so its circle spans columns 40 to 139. Texels are stored row
// after row, which means an unclipped column 100 would show up as column 0 of the next row, and
// column 139 as column 39. That is why exactly the first 40 columns are searched for stray paint.
TEST_F(PaintersTest, ADabNearTheRightEdgeWritesNothingPastTheLastColumn) {
    PixelCamera();
    Paint* p = CanvasPainter(100, 60);
    // No brushSize is set, so this test leans on the painter's default radius.
    p->choosedColor = kRed;
    // Radius 50, ten texels in from the right edge: the circle reaches 40 past it.
    Vector2 s = Screen(40, 0);
    p->CheckPoint({s.x, s.y, 0});
    const engine::Texture2D& t = *p->MyTex;
    // Column 99 is x = 49, nine texels from the dab's centre, so clipping must not cost the last
    // column its paint.
    EXPECT_EQ(ShownAt(t, 99, 30).r, 255);
    // A write past the last column would land in the next row's first columns.
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < 40; ++x) ASSERT_EQ(ShownAt(t, x, y).a, 0) << x << "," << y;
    // Clipping has to happen before the texels are written, not by letting the texture turn them
    // away with a warning.
    EXPECT_FALSE(Logged("outside", engine::LogLevel::Warning));
}

// The texels a dab covers, straight from the rule: every (i, j) with
// (i - x)^2 + (j - y)^2 <= r^2 in the square around the dab, on the canvas.
std::vector<bool> DabByRule(int w, int h, float x, float y, int r) {
    std::vector<bool> out(static_cast<std::size_t>(w * h));
    // The cast cuts towards zero, so -12.5 gives -12. The square is half open: for a dab at 0 with
    // radius 5, i runs from -5 to 4, so the texel at -5 is covered and the one at +5 is not. With
    // radius 0 the loops do not run and nothing is covered.
    int xi = static_cast<int>(x), yi = static_cast<int>(y);
    for (int i = xi - r; i < xi + r; ++i)
        for (int j = yi - r; j < yi + r; ++j) {
            // The distance is taken from the exact point, not the cut one. For (3.5, 2) with
            // radius 1 the square holds i = 2 and 3, and only (3, 2) is near enough, at 0.5.
            float dx = static_cast<float>(i) - x, dy = static_cast<float>(j) - y;
            // Moves the origin from the canvas centre to its corner: on a width of 100, x = -50 is
            // column 0 and x = 49 is column 99.
            int col = i + w / 2, row = j + h / 2;
            if (dx * dx + dy * dy <= static_cast<float>(r * r) && col >= 0 && col < w && row >= 0 && row < h)
                out[static_cast<std::size_t>(row * w + col)] = true;
        }
    return out;
}

struct DabCase {
    float x, y;
    int radius;
};

// Compares the whole canvas, so both a missing texel and an extra one fail. The coordinates are
// multiples of a quarter, which floats hold exactly, so the trip through screen space cannot shift
// a texel across the circle's edge.
TEST_F(PaintersTest, ADabCoversExactlyTheTexelsWithinItsRadius) {
    PixelCamera();
    const DabCase cases[] = {
        {0, 0, 5}, {0.25f, -0.75f, 6}, {-12.5f, 7.5f, 3}, {40, 0, 50}, {-47.75f, -28.25f, 9}, {3.5f, 2, 1}, {10, 10, 0},
    };
    for (const DabCase& c : cases) {
        Paint* p = CanvasPainter(100, 60);
        p->brushSize = c.radius;
        Vector2 s = Screen(c.x, c.y);
        p->CheckPoint({s.x, s.y, 0});
        // The result is indexed as row * width + column, the same layout the loop below uses.
        std::vector<bool> want = DabByRule(100, 60, c.x, c.y, c.radius);
        for (int row = 0; row < 60; ++row)
            for (int col = 0; col < 100; ++col)
                ASSERT_EQ(ShownAt(*p->MyTex, col, row).a != 0, want[static_cast<std::size_t>(row * 100 + col)])
                    << c.x << "," << c.y << " r " << c.radius << " at " << col << "," << row;
        engine::object::DestroyImmediate(p->gameObject());
    }
}

// Drag may batch its dabs into one upload, but the picture must equal the one made by separate
// CheckPoint calls.
TEST_F(PaintersTest, ADragFrameUploadedOncePaintsWhatItsDabsOneByOneWould) {
    PixelCamera();
    const Vector2 from{-40.3f, -20.6f}, to{35.7f, 18.2f};
    Paint* once = CanvasPainter(100, 60);
    once->brushSize = 4;
    // No press comes first, so the start of the stroke is put in by hand.
    once->lastPos = Screen(from.x, from.y);
    once->Drag(Screen(to.x, to.y));
    Paint* each = CanvasPainter(100, 60);
    each->brushSize = 4;
    // The spacing of 0.5 has to match the one Drag uses, or the two pictures would differ at the
    // stroke's edges.
    for (Vector2 d : TexturePainter::DragDabs(Screen(from.x, from.y), Screen(to.x, to.y), 0.5f))
        each->CheckPoint({d.x, d.y, 0});
    // The stroke is about 85 texels long and 8 wide, so some 680 texels are expected. The bound
    // keeps two blank canvases from passing as equal.
    EXPECT_GT(once->PaintedTexels(), 500);
    EXPECT_EQ(*once->MyTex->uploadedPixels(), *each->MyTex->uploadedPixels());
}

struct DragCase {
    const char* label;
    Vector2 from, to;
    std::size_t dabs;
};

// Ten pixels at half a pixel make 20 steps and 21 dabs; the diagonal is 5 long, so it makes 11. A
// move no longer than one step gives a single dab.
TEST_F(PaintersTest, AFrameOfDragPaintsAtThePointerAndEveryHalfPixelBack) {
    const DragCase cases[] = {
        {"ten pixels", {100, 100}, {110, 100}, 21},
        {"a 3-4-5 diagonal", {0, 0}, {3, 4}, 11},
        {"exactly one step", {5, 5}, {5.5f, 5}, 1},
        {"less than a step", {5, 5}, {5.3f, 5}, 1},
        {"no move", {5, 5}, {5, 5}, 1},
    };
    for (const DragCase& c : cases) {
        std::vector<Vector2> dabs = TexturePainter::DragDabs(c.from, c.to, 0.5f);
        // This must stop the test on a wrong count, since front and back may not be called on an
        // empty vector.
        ASSERT_EQ(dabs.size(), c.dabs) << c.label;
        EXPECT_EQ(dabs.front(), c.to) << c.label;
        EXPECT_NEAR(dabs.back().x, c.to.x, 1e-4) << c.label;
        EXPECT_NEAR(dabs.back().y, c.to.y, 1e-4) << c.label;
    }
    // A step that is not positive paints only at the pointer.
    EXPECT_EQ(TexturePainter::DragDabs({0, 0}, {10, 0}, 0).size(), 1u);
}

// A radius of 1 is so thin that dabs set too far apart would leave bare columns along the row.
TEST_F(PaintersTest, AFastDragLeavesNoGapAndUploadsOnceAFrame) {
    PixelCamera();
    Paint* p = CanvasPainter(200, 40);
    p->brushSize = 1;
    p->choosedColor = kRed;
    Down(Screen(-60, 0));
    // Read after the press, so that any upload made by the press itself is not counted against the
    // drag.
    int uploads = p->MyTex->applyCount();
    // Ninety pixels in one frame.
    Move(Screen(30, 0));
    // At half-pixel spacing the move takes 181 dabs, and uploading after each would be far too
    // slow.
    EXPECT_EQ(p->MyTex->applyCount(), uploads + 1);
    for (int x = -60; x <= 30; ++x) EXPECT_EQ(ShownAt(*p->MyTex, x + 100, 20).r, 255) << x;
    // The next frame's stroke starts from here, so a stale value would repaint or skip part of the
    // path.
    EXPECT_EQ(p->lastPos, Screen(30, 0));
    Up(Screen(30, 0));
}

TEST_F(PaintersTest, TheEraserRestoresTransparencyAndSoundsExactlyWhileTheFingerIsDown) {
    PixelCamera();
    Paint* p = CanvasPainter(100, 60);
    auto* box = p->GetComponent<MyPainter>();
    Brush* red = BrushOf<Brush>(box, "Red", {-30, -40, 0}, kRed);
    Brush* eraser = BrushOf<Brush>(box, "Eraser", {30, -40, 0}, TexturePainter::kEraserColor);
    red->brushSize = 10;
    // Twice the red radius, so that one press at the same point covers the whole red dab.
    eraser->brushSize = 20;
    Frame();
    box->ChooseBrush(red, true);
    Tap(Screen(0, 0));
    // Without red paint here, the count of zero at the end would prove nothing.
    ASSERT_GT(p->PaintedTexels(), 0);
    EXPECT_EQ(ChannelOf("eraser"), nullptr);

    box->ChooseBrush(eraser, true);
    Down(Screen(0, 0));
    AudioSourceItem* ch = ChannelOf("eraser");
    ASSERT_NE(ch, nullptr);
    EXPECT_TRUE(Sounds(ch));
    EXPECT_TRUE(ch->audioSource->loop);
    // The pointer keeps shifting between x = 0, 1 and 2, so the sound must survive moves as well
    // as a still finger.
    for (int i = 0; i < 150; ++i) Move(Screen(static_cast<float>(i % 3), 0));
    EXPECT_TRUE(Sounds(ch));
    Up(Screen(0, 0));
    EXPECT_FALSE(Sounds(ch));
    EXPECT_EQ(p->PaintedTexels(), 0);
    // The painter also lets go of the channel once it has stopped it.
    EXPECT_EQ(p->sourceItem, nullptr);
}

// Once the painter is off, the release may never reach it, so switching it off has to stop the
// looping sound itself.
TEST_F(PaintersTest, TheEraserSoundStopsWhenThePainterIsSwitchedOffMidPress) {
    PixelCamera();
    Paint* p = CanvasPainter(100, 60);
    // The colour alone makes the painter an eraser; no brush is needed.
    p->choosedColor = TexturePainter::kEraserColor;
    Down(Screen(0, 0));
    AudioSourceItem* ch = ChannelOf("eraser");
    ASSERT_NE(ch, nullptr);
    p->gameObject()->SetActive(false);
    EXPECT_FALSE(Sounds(ch));
}

TEST_F(PaintersTest, BrushesRaiseWhenChosenAndTheChosenOneClickedAgainStopsPainting) {
    PixelCamera();
    Paint* p = CanvasPainter(100, 60);
    auto* box = p->GetComponent<MyPainter>();
    Brush* a = BrushOf<Brush>(box, "A", {-30, -40, 0}, kRed);
    Brush* b = BrushOf<Brush>(box, "B", {30, -40, 0}, Color{0, 0, 1, 1});
    // The buttons are added before the frame step, because the presses below rely on the brushes
    // having started up with a button in place.
    a->gameObject()->AddComponent<engine::Button>();
    b->gameObject()->AddComponent<engine::Button>();
    a->brushSize = 7;
    b->brushSize = 9;
    Frame();
    ASSERT_EQ(box->brushes.size(), 2u);

    a->GetComponent<engine::Button>()->Press();
    EXPECT_TRUE(a->isChoosed);
    // A chosen brush rises by 20 local units, from y = -40 to -20, and must come back to exactly
    // -40 when another is chosen.
    EXPECT_EQ(a->transform()->localPosition(), Vector3(-30, -20, 0));
    EXPECT_EQ(p->brushSize, 7);
    EXPECT_EQ(p->choosedColor, kRed);

    b->GetComponent<engine::Button>()->Press();
    EXPECT_FALSE(a->isChoosed);
    EXPECT_EQ(a->transform()->localPosition(), Vector3(-30, -40, 0));
    EXPECT_TRUE(b->isChoosed);
    EXPECT_EQ(p->brushSize, 9);

    b->GetComponent<engine::Button>()->Press();
    EXPECT_FALSE(b->isChoosed);
    EXPECT_EQ(b->transform()->localPosition(), Vector3(30, -40, 0));
    // Pressing the chosen brush again leaves no brush at all, so drawing is turned off and the tap
    // below has no effect.
    EXPECT_FALSE(p->canDraw);
    Tap(Screen(0, 0));
    EXPECT_EQ(p->PaintedTexels(), 0);
}

TEST_F(PaintersTest, TheSpritePainterPaintsNothingUntilABrushIsChosen) {
    // 100 pixels a world unit, as the sprite's 100 texels: one pixel a texel.
    Paint_SR* p = SpritePainter(2, 1);
    // The box of 2 x 1 units at 100 texels a unit gives a texture of 200 x 100.
    ASSERT_NE(p->MyTex, nullptr);
    EXPECT_EQ(p->MyTex->width(), 200);
    EXPECT_EQ(p->MyTex->height(), 100);
    EXPECT_EQ(p->SR->sprite(), p->spr);
    EXPECT_FLOAT_EQ(p->spr->pixelsPerUnit(), 100);
    auto* box = p->GetComponent<MyPainter_SR>();
    Brush_SR* brush = BrushOf<Brush_SR>(box, "Chalk", {0, -1, 0}, kRed);
    // This size is in world units, unlike the canvas brush's: 0.05 is 5 texels.
    brush->brushSize = 0.05f;
    brush->gameObject()->AddComponent<engine::BoxCollider>()->SetSize({0.4f, 0.4f, 0.2f});
    brush->gameObject()->AddComponent<MyCollButton>();
    Frame();
    int uploads = p->MyTex->applyCount();

    Down(Px(0, 0));
    Move(Px(0.5f, 0));
    Up(Px(0.5f, 0));
    EXPECT_EQ(p->PaintedTexels(), 0);
    // Not even an unchanged texture may be uploaded while no brush is chosen.
    EXPECT_EQ(p->MyTex->applyCount(), uploads);

    // The board ends at y = -0.5 and the brush's box reaches up to -0.8, so this tap meets the
    // brush alone. Raised by 0.2 it still stays clear of the board.
    Tap(Px(0, -1));
    ASSERT_TRUE(brush->isChoosed);
    EXPECT_NEAR(brush->transform()->localPosition().y, -0.8f, 1e-5);
    Down(Px(0, 0));
    Up(Px(0, 0));
    EXPECT_EQ(ShownAt(*p->MyTex, 100, 50).r, 255);
    // A dab of radius 0.05 covers about 25 pi texels.
    EXPECT_GT(p->PaintedTexels(), 50);
    EXPECT_LT(p->PaintedTexels(), 110);
    EXPECT_EQ(ShownAt(*p->MyTex, 110, 50).a, 0);
}

TEST_F(PaintersTest, TheSpritePainterFreesItsTextureAndSpriteWhenDestroyed) {
    Paint_SR* p = SpritePainter(1, 1);
    // These shared pointers keep both objects in memory, so the checks below pass only if the
    // painter frees the texture itself rather than waiting for the last reference to go.
    std::shared_ptr<engine::Texture2D> tex = p->MyTex;
    std::shared_ptr<engine::Sprite> spr = p->spr;
    ASSERT_TRUE(tex && spr);
    int live = engine::Texture2D::liveCount();
    engine::object::Destroy(p->gameObject());
    // Destroy takes effect with the frame step, so the results are read after it.
    Frame();
    EXPECT_TRUE(tex->freed());
    EXPECT_EQ(spr->texture(), nullptr);
    EXPECT_EQ(engine::Texture2D::liveCount(), live - 1);
}

TEST_F(PaintersTest, ABoxThatCannotBeACanvasLogsAndPaintsNothing) {
    Paint_SR* p = SpritePainter(0, 1);
    EXPECT_EQ(p->MyTex, nullptr);
    // Drawing is forced on so that the tap is not stopped merely by the lack of a chosen brush;
    // the painter has to cope with having no texture.
    p->canDraw = true;
    Tap(Px(0, 0));
    EXPECT_TRUE(Logged("out of range", engine::LogLevel::Error));
}

// The box spans x from -2 to 2 and y from -1 to 1. The first line keeps three points, since the
// one only 0.05 away is dropped. Leaving at x = 3 ends it, and coming back with the finger still
// down starts a second line of two points.
TEST_F(PaintersTest, LinesStayInsideTheBoundsAndLeavingEndsALine) {
    Paint_LineRenderer* p = LinePainter({0, 0, 3}, {4, 2, 0.2f});
    Frame();
    Down(Px(-1, 0));
    Move(Px(-0.95f, 0));  // 0.05 from the last point: dropped
    Move(Px(-0.5f, 0.2f));
    Move(Px(0.5f, 0.2f));
    ASSERT_EQ(p->transform()->childCount(), 1);
    auto* first = p->transform()->GetChild(0)->gameObject()->GetComponent<engine::LineRenderer>();
    EXPECT_EQ(first->positionCount(), 3);
    EXPECT_FLOAT_EQ(first->startWidth, 0.1f);
    Move(Px(3, 0.2f));  // outside: the line ends
    EXPECT_EQ(p->ren, nullptr);
    Move(Px(1.5f, -0.5f));  // back inside: a new line
    Move(Px(1, -0.8f));
    Up(Px(1, -0.8f));
    ASSERT_EQ(p->transform()->childCount(), 2);
    auto* second = p->transform()->GetChild(1)->gameObject()->GetComponent<engine::LineRenderer>();
    EXPECT_EQ(second->positionCount(), 2);
    // A later line must be drawn over the earlier ones.
    EXPECT_GT(second->sortingOrder, first->sortingOrder);
    engine::Bounds b = p->GetComponent<engine::BoxCollider>()->bounds();
    for (auto* line : {first, second})
        for (Vector3 q : line->GetPositions()) {
            EXPECT_TRUE(b.min().x <= q.x && q.x <= b.max().x && b.min().y <= q.y && q.y <= b.max().y) << q.x << "," << q.y;
            // Points lie in the painter's own plane at z = 3, whatever depth the touch ray starts
            // from.
            EXPECT_FLOAT_EQ(q.z, 3);
        }
    p->CleanAllLine();
    // The children are counted only after a frame, which gives the removal time to finish.
    Frame();
    EXPECT_EQ(p->transform()->childCount(), 0);
}

TEST_F(PaintersTest, TheChosenLineBrushSetsTheNextLinesWidthAndColour) {
    Paint_LineRenderer* p = LinePainter({0, 0, 0}, {4, 2, 0.2f});
    auto* box = p->GetComponent<MyPaint_Line>();
    Brush_Line* thick = BrushOf<Brush_Line>(box, "Thick", {0, -3, 0}, kRed);
    thick->brushSize = 0.3f;
    thick->gameObject()->AddComponent<engine::Button>();
    Frame();
    thick->GetComponent<engine::Button>()->Press();
    // The line brush also rises by 20 local units, here from -3 to 17.
    EXPECT_EQ(thick->transform()->localPosition(), Vector3(0, 17, 0));
    Down(Px(0, 0));
    Up(Px(0, 0));
    // The brush hangs under the same object as the lines, so it is child 0 and the first line is
    // child 1.
    ASSERT_EQ(p->transform()->childCount(), 2);  // the brush and the line
    auto* line = p->transform()->GetChild(1)->gameObject()->GetComponent<engine::LineRenderer>();
    ASSERT_NE(line, nullptr);
    EXPECT_FLOAT_EQ(line->startWidth, 0.3f);
    EXPECT_EQ(line->endColor, kRed);
    // Unchosen again: the painter stops drawing.
    thick->GetComponent<engine::Button>()->Press();
    Down(Px(0.5f, 0));
    Up(Px(0.5f, 0));
    EXPECT_EQ(p->transform()->childCount(), 2);
}

TEST_F(PaintersTest, TheLinePainterSoundsOneOfItsSoundsWhileDrawing) {
    Paint_LineRenderer* p = LinePainter({0, 0, 0}, {4, 2, 0.2f});
    // With a single entry the painter's choice is certain, so the test knows which channel to look
    // for.
    p->sounds = {SoundType::paint1};
    Frame();
    Down(Px(0, 0));
    AudioSourceItem* ch = ChannelOf("paint1");
    ASSERT_NE(ch, nullptr);
    EXPECT_TRUE(Sounds(ch));
    Up(Px(0, 0));
    EXPECT_FALSE(Sounds(ch));
}

// A canvas, a sprite and a line painter, each 2 x 2 world units at the origin.
class PainterPanTest : public PaintersTest {
protected:
    // The base set-up has to come first, because it boots the world that Global() and Obj work on.
    void SetUp() override {
        PaintersTest::SetUp();
        engine::GameObject* refObj = Obj("ReferenceCamera");
        auto* ref = refObj->AddComponent<engine::Camera>();
        ref->orthographicSize = 5.4f;
        refObj->transform()->SetPosition({0, 0, -10});
        Global()->referenceCamera = ref;
    }
    engine::GameObject* Make(int kind) {
        switch (kind) {
            case 0: {
                engine::GameObject* o = Obj("UiCanvas", LocRoot()->gameObject());
                o->transform()->SetLocalScale({0.01f, 0.01f, 1});
                // The canvas is 200 units wide, and the parent's scale of 0.01 brings it to 2
                // world units. Passing false to SetParent keeps the local values, so that scale
                // really applies.
                Paint* p = CanvasPainter(200, 200);
                p->transform()->SetParent(o->transform(), false);
                return o;
            }
            case 1: {
                Paint_SR* p = SpritePainter(2, 2);
                // A sprite painter draws nothing until a brush is chosen, so drawing is switched
                // on by hand.
                p->canDraw = true;
                return p->gameObject();
            }
            default:
                return LinePainter({0, 0, 0}, {2, 2, 0.2f})->gameObject();
        }
    }
};

TEST_F(PainterPanTest, PressingAPainterWhereTheCameraCannotPanLeavesItStillAfterwards) {
    const char* kinds[] = {"canvas", "sprite", "line"};
    for (int kind = 0; kind < 3; ++kind) {
        for (SceneNameType location : {SceneNameType::ElvesHole, SceneNameType::DragonDen}) {
            EnterAndStep(location);
            // Read from the scene itself, so the expected result follows the location's content
            // rather than a fixed list.
            bool hasLeft = LocRoot()->Find("Left") != nullptr;
            engine::GameObject* painter = Make(kind);
            Frame();
            float camX = CamPos().x;
            Down(Px(0, 0));
            EXPECT_FALSE(MoveCam::Instance()->canUse) << kinds[kind];
            Move(Px(0.3f, 0.2f));
            Up(Px(0.3f, 0.2f));
            // A release must not simply switch panning on: where there is no "Left" it has to stay
            // off.
            EXPECT_EQ(MoveCam::Instance()->canUse, hasLeft) << kinds[kind];
            EXPECT_NEAR(CamPos().x, camX, 1e-5) << kinds[kind] << ": painting panned the camera";
            // A pan on empty space, well clear of the painter.
            Down(Px(4, 3));
            for (int i = 1; i <= 5; ++i) Move(Px(4 - 0.2f * i, 3));
            Up(Px(3, 3));
            if (hasLeft)
                EXPECT_GT(std::abs(CamPos().x - camX), 0.5f) << kinds[kind];
            else
                EXPECT_NEAR(CamPos().x, camX, 1e-5) << kinds[kind] << ": the camera panned without bounds";
            engine::object::DestroyImmediate(painter);
            // The pan may have moved the camera, and the next painter is built at the origin,
            // where the press at Px(0, 0) has to find it.
            cam->transform()->SetPosition({0, 0, -10});
            Frame();
        }
    }
}

}  // namespace
