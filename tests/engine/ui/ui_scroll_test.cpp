/*
 * Drives a scroll view with simulated presses, moves and releases and checks where its content
 * ends up. The fixture builds the view and content and logs each value change; DragBy turns a
 * distance into a full gesture, and ContentX reads the result. The content can travel from 0 to
 * -600, the view width of 400 less the content width of 1000. Inertia is off unless a test turns
 * it on, so the position after a release is the one the drag gave.
 */
#include "tests/engine/ui/UiTestKit.h"

using namespace ui_test;

// A 400 × 200 view at the screen centre over a 1000 × 200 row whose left edge
// starts at the view's left edge; horizontal scrolling only.
class UiScrollTest : public UiFixture {
protected:
    ScrollRect* scroll = nullptr;
    GameObject* content = nullptr;
    std::vector<Vector2> changes;
    void SetUp() override {
        UiFixture::SetUp();
        GameObject* view = ImageAt("View", nullptr, {0, 0}, {400, 200})->gameObject();
        content = Element("Content", view, {0, 0}, {1000, 200});
        // With anchors and pivot both at the left middle, an anchored x of 0 puts the two left
        // edges together. The rect is edited directly, so ApplyLayout is called to bring the
        // transform in line with it.
        RectData& r = *content->transform()->rect();
        r.anchorMin = r.anchorMax = {0, 0.5f};
        r.pivot = {0, 0.5f};
        RectTransform::ApplyLayout(content->transform());
        scroll = view->AddComponent<ScrollRect>();
        scroll->content = content;
        scroll->vertical = false;
        scroll->inertia = false;
        scroll->onValueChanged.AddListener("log", [this](Vector2 p) { changes.push_back(p); });
        Frame();
    }
    float ContentX() const { return content->transform()->rect()->anchoredPosition.x; }
    // Press, cross the drag threshold, then move by `by` more pixels and release.
    void DragBy(float by, Vector2 from = kCentre) {
        Press(from);
        // The first 10 pixels only start the drag, in the same direction as the rest. DragBy(-100)
        // moves the pointer 110 pixels in all and the content 100.
        Vector2 started = from + Vector2{by < 0 ? -10.0f : 10.0f, 0};
        MoveTo(started);
        MoveTo(started + Vector2{by, 0});
        Release(started + Vector2{by, 0});
        Frame();
    }
};

TEST_F(UiScrollTest, AnUnhandledDragMovesTheContentByThePointerDelta) {
    DragBy(-100);
    EXPECT_FLOAT_EQ(ContentX(), -100) << "movement counts from where the drag began";
    // The view's left edge lies 200 to the left of its centre, and the drag adds another 100.
    EXPECT_NEAR(content->transform()->localPosition().x, -200 - 100, 1e-4) << "the transform follows";
    ASSERT_FALSE(changes.empty());
    // The normalized position is the share of the hidden width already scrolled: 100 of 1000 - 400
    // = 600.
    EXPECT_NEAR(changes.back().x, 100.0f / 600, 1e-5);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 100.0f / 600, 1e-5);
}

TEST_F(UiScrollTest, TheDragIsClampedToTheContentBounds) {
    struct Case {
        const char* what;
        float by;
        float x;
    };
    const Case cases[] = {
        {"past the left end", 300, 0},
        {"to the right end", -600, -600},
        {"past the right end", -2000, -600},
    };
    for (const auto& c : cases) {
        // Each case starts from the left end, since the one before may have left the content at
        // -600.
        scroll->SetNormalizedPosition({0, 0});
        DragBy(c.by);
        EXPECT_FLOAT_EQ(ContentX(), c.x) << c.what;
    }
    scroll->SetHorizontalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(ContentX(), -300);
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().x, 0.5f);
}

// A content 300 wide in a view of 400 has nothing to scroll, so drags both ways leave it at the
// left, where its pivot is.
TEST_F(UiScrollTest, ContentSmallerThanTheViewRestsOnItsPivotSide) {
    content->transform()->rect()->sizeDelta = {300, 200};
    DragBy(-150);
    EXPECT_FLOAT_EQ(ContentX(), 0);
    DragBy(80);
    EXPECT_FLOAT_EQ(ContentX(), 0);
}

TEST_F(UiScrollTest, AChildThatHandlesTheDragTakesIt) {
    GameObject* knob = ImageAt("Knob", content, {200, 0}, {150, 150})->gameObject();
    Record(knob);
    Vector2 at = ScreenOf(knob);
    DragBy(-100, at);
    EXPECT_EQ(Count("begin:Knob"), 1);
    EXPECT_FLOAT_EQ(ContentX(), 0);
    knob->GetComponent<Recorder>()->SetEnabled(false);
    // The first drag did not move the content, so the old screen point is still over the knob. Its
    // image still takes the hit, and the drag passes up to the scroll view.
    DragBy(-100, at);
    EXPECT_FLOAT_EQ(ContentX(), -100) << "with the child's handler off the scroll view takes it";
}

TEST_F(UiScrollTest, ADisabledScrollViewDoesNotMove) {
    scroll->SetEnabled(false);
    DragBy(-100);
    EXPECT_FLOAT_EQ(ContentX(), 0);
    scroll->SetEnabled(true);
    DragBy(-100);
    EXPECT_FLOAT_EQ(ContentX(), -100);
}

TEST_F(UiScrollTest, ADraggedButtonInsideIsNotClicked) {
    GameObject* item = ImageAt("Item", content, {100, 0}, {150, 150})->gameObject();
    int clicks = 0;
    item->AddComponent<Button>()->onClick.AddListener("c", [&] { ++clicks; });
    Vector2 at = ScreenOf(item);
    Tap(at);
    EXPECT_EQ(clicks, 1);
    Press(at);
    // A move of 30 starts a drag, and the pointer then returns to where it was pressed. The
    // release is over the button again, so only the drag can explain the missing click.
    MoveTo(at + Vector2{-30, 0});
    MoveTo(at);
    Release(at);
    EXPECT_EQ(clicks, 1) << "the scroll view took the press over";
}

TEST_F(UiScrollTest, InertiaIsDeterministicAndStaysInBounds) {
    scroll->inertia = true;
    auto run = [&] {
        // Position and velocity are both reset, so that the two runs start alike and their floats
        // can be compared exactly.
        RectTransform::SetAnchoredPosition(content->transform(), {0, 0});
        scroll->StopMovement();
        Press(kCentre);
        float x = kCentre.x;
        // The first of the six moves starts the drag and the other five carry the content 5 × 20 =
        // 100 to the left, hence the -100 that inertia must exceed.
        for (int i = 0; i < 6; ++i) MoveTo({x -= 20, 540});
        Release({x, 540});
        std::vector<float> xs;
        for (int i = 0; i < 240; ++i) {
            Frame();
            xs.push_back(ContentX());
        }
        return xs;
    };
    std::vector<float> first = run();
    std::vector<float> second = run();
    EXPECT_EQ(first, second);
    EXPECT_LT(first[1], first.front()) << "keeps moving left after release";
    EXPECT_LT(first.back(), -100);
    EXPECT_GE(first.back(), -600);
    EXPECT_EQ(scroll->velocity(), Vector2{}) << "the inertia dies out";
}

TEST_F(UiScrollTest, ElasticStretchesPastTheEdgeAndSpringsBack) {
    scroll->movementType = ScrollRect::MovementType::Elastic;
    Press(kCentre);
    MoveTo(kCentre + Vector2{10, 0});
    MoveTo(kCentre + Vector2{210, 0});
    // Read while the pointer is still down, before the spring can act. The drag asks for 200 past
    // the left end and gets only part of it.
    float stretched = ContentX();
    EXPECT_GT(stretched, 0);
    EXPECT_LT(stretched, 200) << "resistance past the edge";
    Release(kCentre + Vector2{210, 0});
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_NEAR(ContentX(), 0, 1e-3);
}
