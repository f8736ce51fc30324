/*
 * Checks how touches and the mouse turn into pointer events: down, up, click, drag, enter and
 * exit, and which object receives each. Recorders on the two side-by-side images add every event
 * to a shared log as a string such as "down:Left" and keep the event data. Press, MoveTo and
 * Release feed one step of the gesture and run the frame that handles it, so counts can be read
 * straight after. The last test wires events through scene JSON instead of recorders.
 */
#include "engine/asset/SceneReader.h"
#include "tests/engine/ui/UiTestKit.h"

using namespace ui_test;

class UiPointerTest : public UiFixture {
protected:
    GameObject* left = nullptr;
    GameObject* right = nullptr;
    // Screen points of the two images' centres: the canvas centre is (960, 540), and one canvas
    // unit is one pixel at this size.
    Vector2 leftAt{960 - 200, 540}, rightAt{960 + 200, 540};
    void SetUp() override {
        UiFixture::SetUp();
        left = ImageAt("Left", nullptr, {-200, 0}, {200, 200})->gameObject();
        right = ImageAt("Right", nullptr, {200, 0}, {200, 200})->gameObject();
        Record(left);
        Record(right);
    }
};

TEST_F(UiPointerTest, ClickOnlyWhenReleasedOverThePressedObject) {
    struct Case {
        const char* what;
        std::vector<Vector2> path;  // press at the first point, release at the last
        int leftClicks;
    };
    const Case cases[] = {
        {"release in place", {{760, 540}, {760, 540}}, 1},
        {"release elsewhere on it", {{760, 540}, {765, 545}, {700, 600}}, 1},
        {"release over the other", {{760, 540}, {1160, 540}}, 0},
        {"release over nothing", {{760, 540}, {50, 50}}, 0},
        {"leave and come back", {{760, 540}, {1160, 540}, {760, 540}}, 1},
    };
    for (const auto& c : cases) {
        // The recorders and the log outlive a case, so old entries would spoil the counts of the
        // next.
        log.clear();
        Press(c.path.front());
        // Sends only the points between the first and the last, which Press and Release use; a
        // path of two points has none.
        for (std::size_t i = 1; i + 1 < c.path.size(); ++i) MoveTo(c.path[i]);
        Release(c.path.back());
        Frame();
        EXPECT_EQ(Count("click:Left"), c.leftClicks) << c.what;
        EXPECT_EQ(Count("click:Right"), 0) << c.what;
        EXPECT_EQ(Count("down:Left"), 1) << c.what;
        EXPECT_EQ(Count("up:Left"), 1) << c.what << ": up goes to the pressed object wherever the release is";
    }
}

TEST_F(UiPointerTest, DragBeginsTenPixelsFromThePressAndRunsEveryMovingFrame) {
    Press(leftAt);
    MoveTo(leftAt + Vector2{6, 0});
    MoveTo(leftAt + Vector2{6, 7.9f});  // 9.9 px away
    EXPECT_EQ(Count("begin:Left"), 0);
    // The distance is taken from the press point, sqrt(36 + 64) = 10, and not from the last
    // position, which is only 0.1 away. Reaching the limit exactly already counts.
    MoveTo(leftAt + Vector2{6, 8});  // exactly 10 px
    EXPECT_EQ(Count("begin:Left"), 1);
    EXPECT_EQ(Count("drag:Left"), 1) << "the frame that begins the drag also drags";
    Frame();
    Frame();
    EXPECT_EQ(Count("drag:Left"), 1) << "no drag while the finger rests";
    MoveTo(leftAt + Vector2{30, 8});
    MoveTo(leftAt + Vector2{60, 8});
    EXPECT_EQ(Count("drag:Left"), 3);
    EXPECT_EQ(Count("end:Left"), 0);
    Release(leftAt + Vector2{60, 8});
    EXPECT_EQ(Count("end:Left"), 1);
    EXPECT_EQ(Count("begin:Left"), 1);
    std::vector<std::string> order;
    // Leaves out the drag entries, whose number depends on the moves, to compare only the order:
    // up comes before the end of the drag.
    for (const auto& l : log)
        if (l == "begin:Left" || l == "end:Left" || l == "up:Left") order.push_back(l);
    std::vector<std::string> expected{"begin:Left", "up:Left", "end:Left"};
    EXPECT_EQ(order, expected);
}

TEST_F(UiPointerTest, EventDataCarriesPositionsAndThePressedObject) {
    auto* rec = left->GetComponent<Recorder>();
    Press(leftAt);
    MoveTo(leftAt + Vector2{20, 0});
    MoveTo(leftAt + Vector2{25, 5});
    // The first move of 20 starts the drag, so the last entry comes from the second. Its delta is
    // the step since the previous frame, (5, 5), not the way from the press, (25, 5).
    const PointerEventData& d = rec->data.back();
    EXPECT_EQ(log.back(), "drag:Left");
    EXPECT_EQ(d.pointerId, 0);
    EXPECT_EQ(d.position, leftAt + Vector2(25, 5));
    EXPECT_EQ(d.delta, Vector2(5, 5));
    EXPECT_EQ(d.pressPosition, leftAt);
    EXPECT_EQ(d.pointerPress.Get(), left);
    EXPECT_EQ(d.pointerDrag.Get(), left);
    EXPECT_EQ(d.pressCamera(), nullptr) << "an overlay has no press camera";
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject(0));
}

TEST_F(UiPointerTest, PressCameraIsTheCanvasCamera) {
    // Has no MainCamera tag, so the press camera can only match if it comes from the canvas.
    GameObject* camObj = engine.CreateObject("Cam");
    camObj->transform()->SetPosition({0, 0, -10});
    Camera* cam = camObj->AddComponent<Camera>();
    canvas->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
    canvas->SetWorldCamera(cam);
    Frame();
    Press(leftAt);
    ASSERT_FALSE(left->GetComponent<Recorder>()->data.empty());
    EXPECT_EQ(left->GetComponent<Recorder>()->data.back().pressCamera(), cam);
}

TEST_F(UiPointerTest, EventsGoToTheNearestEnabledHandlerUpTheChain) {
    GameObject* leaf = ImageAt("Leaf", left, {0, 0}, {50, 50})->gameObject();
    Tap(leftAt);
    EXPECT_EQ(Count("down:Left"), 1) << "the leaf has no handler, its parent takes it";
    EXPECT_EQ(Count("click:Left"), 1);
    Recorder* own = Record(leaf);
    log.clear();
    Tap(leftAt);
    EXPECT_EQ(Count("down:Leaf"), 1);
    EXPECT_EQ(Count("down:Left"), 0);
    // The leaf's image still takes the hit; only its handler is off, so the search has to go on up
    // to the parent.
    own->SetEnabled(false);
    log.clear();
    Tap(leftAt);
    EXPECT_EQ(Count("down:Leaf"), 0) << "a disabled handler is passed over";
    EXPECT_EQ(Count("down:Left"), 1);
}

TEST_F(UiPointerTest, EnterAndExitFollowTheChainUnderTheFinger) {
    GameObject* leaf = ImageAt("Leaf", left, {0, 0}, {50, 50})->gameObject();
    Record(leaf);
    // 80 to the right of the centre is inside Left, which reaches 100, but outside the leaf, which
    // reaches 25.
    Press(leftAt + Vector2{80, 0});
    EXPECT_EQ(Count("enter:Left"), 1);
    MoveTo(leftAt);
    EXPECT_EQ(Count("enter:Leaf"), 1);
    EXPECT_EQ(Count("exit:Left"), 0) << "moving onto a child stays inside the parent";
    // A single jump leaves the leaf and its parent together, so both must get their exit.
    MoveTo(rightAt);
    EXPECT_EQ(Count("exit:Leaf"), 1);
    EXPECT_EQ(Count("exit:Left"), 1);
    EXPECT_EQ(Count("enter:Right"), 1);
    Release(rightAt);
    EXPECT_EQ(Count("exit:Right"), 1) << "a lifted finger leaves";
}

TEST_F(UiPointerTest, FingersAreSeparatePointers) {
    Press(leftAt, 0);
    // Both fingers are down at once and lift in the reverse order. The ids have a gap, so they
    // cannot be treated as consecutive numbers.
    Press(rightAt, 3);
    Release(rightAt, 3);
    Release(leftAt, 0);
    EXPECT_EQ(Count("click:Left"), 1);
    EXPECT_EQ(Count("click:Right"), 1);
    EXPECT_EQ(right->GetComponent<Recorder>()->data.back().pointerId, 3);
}

TEST_F(UiPointerTest, TheMouseIsPointerMinusOne) {
    feed.mousePresent = true;
    feed.mousePosition = leftAt;
    Frame();
    EXPECT_EQ(Count("enter:Left"), 1) << "the mouse hovers";
    // A button change is seen only by a frame, so press and release each need their own; setting
    // and clearing it within one would give no click.
    feed.mouseButton[0] = true;
    Frame();
    feed.mouseButton[0] = false;
    Frame();
    EXPECT_EQ(Count("click:Left"), 1);
    EXPECT_EQ(left->GetComponent<Recorder>()->data.back().pointerId, -1);
    feed.mousePosition = rightAt;
    Frame();
    EXPECT_EQ(Count("exit:Left"), 1);
    EXPECT_EQ(Count("enter:Right"), 1);
}

TEST_F(UiPointerTest, UiEventsRunAfterTheColliderEvents) {
    InputSystem::Get().SetDispatcher(InputSystem::Dispatcher::Colliders, [this] {
        // Logs only while a touch is down, so idle frames cannot put an entry at the front of the
        // log.
        if (!InputSystem::Get().touches().empty()) log.push_back("colliders");
    });
    Press(leftAt);
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "colliders");
    EXPECT_EQ(Count("down:Left"), 1);
}

TEST_F(UiPointerTest, EventTriggerBindsEventTypesToListeners) {
    RegisterUiTypes();
    RegisterProbe();
    // The call list is shared by all probes and may still hold calls from another test.
    Probe::Calls().clear();
    // Event types may be given by name or by number; 5 must come out as Drag. The position 300
    // below the canvas centre puts the dial at screen y = 540 - 300 = 240, where the test presses.
    Json doc = Json::parse(R"({
        "name": "Dial", "rect": { "size": [100, 100], "pos": [0, -300] },
        "components": [
            { "type": "UiProbe", "id": "probe" },
            { "type": "Image" },
            { "type": "EventTrigger", "f": { "triggers": [
                { "eventID": "PointerDown", "callback": { "calls": [ { "target": { "ref": "probe" }, "method": "Ping" } ] } },
                { "eventID": 5, "callback": { "calls": [] } }
            ] } }
        ]
    })");
    ReadContext ctx;
    auto tree = SceneReader::BuildTemplate(doc, ctx);
    ASSERT_TRUE(tree);
    EXPECT_TRUE(ctx.problems.empty()) << (ctx.problems.empty() ? "" : ctx.problems.front());
    // The built tree's ownership moves to the engine here, so only the returned pointer may be
    // used afterwards.
    GameObject* dial = engine.Adopt(std::move(tree), canvasObject->transform());
    auto* trigger = dial->GetComponent<EventTrigger>();
    ASSERT_EQ(trigger->triggers.size(), 2u);
    EXPECT_EQ(trigger->triggers[1].eventID, EventTriggerType::Drag);
    std::vector<std::string> order;
    trigger->AddListener(EventTriggerType::PointerDown, "rt", [&](PointerEventData&) {
        // Copies the probe's calls at the moment the runtime listener runs, which proves that the
        // wired call had already been made.
        order = Probe::Calls();
        order.push_back("runtime");
    });
    int drags = 0;
    trigger->AddListener(EventTriggerType::Drag, "d", [&](PointerEventData&) { ++drags; });
    Vector2 at{960, 240};
    Press(at);
    std::vector<std::string> expected{"wired:Dial", "runtime"};
    EXPECT_EQ(order, expected) << "scene-wired calls first, then runtime listeners";
    // 20 pixels is past the ten needed to begin a drag, so this move already drags and the next
    // one makes two.
    MoveTo(at + Vector2{0, 20});
    MoveTo(at + Vector2{0, 30});
    EXPECT_EQ(drags, 2);
    Release(at);
    EXPECT_EQ(Probe::Calls().size(), 1u) << "other event types call nothing";
}
