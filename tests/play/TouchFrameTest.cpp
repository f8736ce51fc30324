/*
 * Feeds touches into the shared touch handler frame by frame and checks which toy takes a finger,
 * how it follows, and when it is released or clicked. Toys write their down, up and click events
 * to a common log, which is compared with the handler's finger count and its list of held items. A
 * press picks a toy, moves drag it, and a release sends up and then perhaps click. Other code may
 * also take a toy from a finger or hand the finger to another toy in between, and the count has to
 * stay equal to the held items.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "frame/MyEvent.h"
#include "tests/play/TouchWorld.h"

using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;
using Log = std::vector<std::string>;

namespace {

class TouchFrameTest : public TouchWorld {
protected:
    void Tap(int finger, Vector2 at) {
        Touch(finger, TouchPhase::Began, at);
        Touch(finger, TouchPhase::Ended, at);
    }
    // Counts plays since the trace was last cleared, leaving out sound records of other kinds.
    int SoundsPlayed() {
        int n = 0;
        for (const auto& r : engine::Trace::Get().OfKind("sound"))
            if (r.value("op", "") == "play") ++n;
        return n;
    }
};

// Two overlapping toys, of which the front one is varied; the rear one keeps its default settings.
// `uiName` matters beyond being present, because an interface element can let touches through by
// its name.
struct PickCase {
    const char* name;
    bool frontCanTouch;
    bool frontIgnoresUI;
    const char* uiName;  // "" for no interface over the toys
    const char* taken;   // "" when no toy takes the finger
};

class TouchPickTest : public TouchFrameTest, public ::testing::WithParamInterface<PickCase> {};

// There are two ways past the interface: the element can carry IgnoreUI in its name, or the toy
// can have ignoreUI set. The last two entries try them separately.
const PickCase kPickCases[] = {
    {"nearer wins", true, false, "", "Front"},
    {"untouchable front lets the rear one", false, false, "", "Rear"},
    {"interface blocks both", true, false, "Panel", ""},
    {"interface named IgnoreUI does not block", true, false, "Panel_IgnoreUI", "Front"},
    {"ignoreUI front is taken under the interface", true, true, "Panel", "Front"},
};

TEST_P(TouchPickTest, TheNearestFreeTouchableToyNotUnderTheInterfaceTakesTheFinger) {
    const PickCase& c = GetParam();
    // The rear toy is listed first and sorts above: only depth decides.
    TouchItem* rear = Item("Rear", {0.5f, 0, 1});
    TouchItem* front = Item("Front", {0, 0, 0});
    front->canTouch = c.frontCanTouch;
    front->ignoreUI = c.frontIgnoresUI;
    if (*c.uiName) Ui(c.uiName, Px(0, 0), {400, 400});
    // Clears what set-up recorded, so that the sound counted below belongs to the press.
    engine::Trace::Get().Clear();
    Touch(0, TouchPhase::Began, Px(0.2f, 0));
    Log expected;
    if (*c.taken) expected.push_back(std::string(c.taken) + ":down");
    EXPECT_EQ(log, expected);
    EXPECT_EQ(TF()->fingerCount, *c.taken ? 1 : 0);
    EXPECT_EQ(SoundsPlayed(), *c.taken ? 1 : 0);
    // A toy tested under the interface remembers it.
    EXPECT_EQ(rear->hitUI, *c.uiName && std::string(c.uiName) == "Panel" && c.frontCanTouch && !c.frontIgnoresUI);
}

// Without a name generator the tests are numbered from 0 in table order, so inserting an entry
// renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Cases, TouchPickTest, ::testing::ValuesIn(kPickCases));

TEST_F(TouchFrameTest, ASecondFingerSkipsTheHeldToyForTheNextOneUnderIt) {
    Item("Rear", {0, 0, 1});
    TouchItem* front = Item("Front", {0, 0, 0});
    Touch(0, TouchPhase::Began, Px(0, 0));
    // Both fingers are at the same pixel, so Front is again the nearest toy for finger 1. It is
    // passed over because finger 0 holds it, and it keeps that finger's id.
    Touches({{0, TouchPhase::Stationary, Px(0, 0), {}}, {1, TouchPhase::Began, Px(0, 0), {}}});
    EXPECT_EQ(log, (Log{"Front:down", "Rear:down"}));
    EXPECT_EQ(front->FingerID, 0);
    EXPECT_EQ(TF()->fingerCount, 2);
    ASSERT_EQ(TF()->pressedTouchItems.size(), 2u);
    EXPECT_EQ(TF()->pressedTouchItems[0].Get(), front);
}

struct ClickCase {
    const char* name;
    std::vector<Vector2> path;  // press, moves, release, in pixels
    bool click;
};

// A click compares the release pixel with the press pixel and ignores the way between them: going
// to 961 and back to 960 still clicks, while ending at 961 does not.
TEST_F(TouchFrameTest, OnlyAReleaseAtThePressPixelClicks) {
    Item("Toy", {0, 0, 0});
    const ClickCase cases[] = {
        {"same pixel", {{960, 540}, {960, 540}}, true},
        {"one pixel away and back", {{960, 540}, {961, 540}, {960, 540}}, true},
        {"released one pixel right", {{960, 540}, {961, 540}}, false},
        {"released one pixel up", {{960, 540}, {960, 541}}, false},
    };
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        Touch(0, TouchPhase::Began, c.path.front());
        // The first point is the press and the last is the release, so a path of two points has no
        // move frame at all.
        for (std::size_t i = 1; i + 1 < c.path.size(); ++i) Touch(0, TouchPhase::Moved, c.path[i]);
        Touch(0, TouchPhase::Ended, c.path.back());
        // Up comes before click, so a click handler runs on a toy that has already had its
        // release.
        Log expected{"Toy:down", "Toy:up"};
        if (c.click) expected.push_back("Toy:click");
        EXPECT_EQ(log, expected);
        EXPECT_EQ(TF()->fingerCount, 0);
    }
}

// The toy goes to the finger plus its offset, not by the distance from where it was grabbed.
// Pressed at (0.5, 0.5) and moved to (2, -1), it lands at x 2, not 1.5, and at y -1 + 0.2 = -0.8.
// The press alone does not move it.
TEST_F(TouchFrameTest, AMovableToyFollowsItsFingerAtDragDepthWithItsOffset) {
    TouchItem* toy = Item("Toy", {0, 0, 3});
    toy->canMove = true;
    toy->offset = {0, 0.2f, 0};
    Touch(0, TouchPhase::Began, Px(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(toy->startTouchPos_W.z, 3);
    EXPECT_EQ(toy->transform()->position(), Vector3(0, 0, 3));
    Touch(0, TouchPhase::Moved, Px(2, -1));
    Vector3 p = toy->transform()->position();
    EXPECT_NEAR(p.x, 2, 1e-4);
    EXPECT_NEAR(p.y, -0.8f, 1e-4);
    // While dragged, the toy is brought to depth -6 whatever depth it rested at, here 3.
    EXPECT_FLOAT_EQ(p.z, -6);
    EXPECT_TRUE(toy->touchOn);
    Touch(0, TouchPhase::Ended, Px(2, -1));
    EXPECT_FALSE(toy->touchOn);
    // -1 marks an item that no finger holds.
    EXPECT_EQ(toy->FingerID, -1);
}

TEST_F(TouchFrameTest, AFixedToyGetsItsEventsButStaysPut) {
    TouchItem* toy = Item("Lever", {0, 0, 0});
    Touch(0, TouchPhase::Began, Px(0, 0));
    Touch(0, TouchPhase::Moved, Px(1, 0));
    // Returns to the press pixel so that the release counts as a click even though the finger
    // travelled.
    Touch(0, TouchPhase::Moved, Px(0, 0));
    Touch(0, TouchPhase::Ended, Px(0, 0));
    EXPECT_EQ(log, (Log{"Lever:down", "Lever:up", "Lever:click"}));
    EXPECT_EQ(toy->transform()->position(), Vector3(0, 0, 0));
}

TEST_F(TouchFrameTest, SwitchingInputOffReleasesEveryHeldToyNextFrameWithoutAClick) {
    Item("A", {-3, 0, 0});
    Item("B", {3, 0, 0});
    Touches({{0, TouchPhase::Began, Px(-3, 0), {}}, {1, TouchPhase::Began, Px(3, 0), {}}});
    ASSERT_EQ(TF()->fingerCount, 2);
    TF()->SetAllTouchCanUse(false);
    // The fingers are fed as still down, so the releases come from the switch and not from a lift.
    // Both are on their press pixels, where a normal release would have clicked.
    Touches({{0, TouchPhase::Stationary, Px(-3, 0), {}}, {1, TouchPhase::Stationary, Px(3, 0), {}}});
    EXPECT_EQ(log, (Log{"A:down", "B:down", "A:up", "B:up"}));
    EXPECT_EQ(TF()->fingerCount, 0);
    EXPECT_EQ(TF()->touchCount, 0);
    EXPECT_TRUE(TF()->pressedTouchItems.empty());
    // The fingers lifting later change nothing.
    Touches({{0, TouchPhase::Ended, Px(-3, 0), {}}, {1, TouchPhase::Ended, Px(3, 0), {}}});
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(TouchFrameTest, WithItemsLockedNewTouchesTakeNothingButAHeldToyStillRuns) {
    TouchItem* held = Item("Held", {-3, 0, 0});
    held->canMove = true;
    Item("Other", {3, 0, 0});
    Touch(0, TouchPhase::Began, Px(-3, 0));
    // Weaker than switching all input off: it stops new picks, while a toy already held goes on
    // being dragged and gets its normal release. There is no click here because that release is
    // one unit from the press.
    TF()->SetTouchItemCanUse(false);
    Touches({{0, TouchPhase::Moved, Px(-2, 0), {}}, {1, TouchPhase::Began, Px(3, 0), {}}});
    EXPECT_NEAR(held->transform()->position().x, -2, 1e-4);
    Touches({{0, TouchPhase::Ended, Px(-2, 0), {}}, {1, TouchPhase::Ended, Px(3, 0), {}}});
    EXPECT_EQ(log, (Log{"Held:down", "Held:up"}));
    EXPECT_EQ(TF()->fingerCount, 0);
}

TEST_F(TouchFrameTest, ASpawnerHandsItsFingerToACopyThatFollowsIt) {
    TouchItem* spawner = Item("Spawner", {0, 0, 0});
    // Placed away from the finger, so the copy can get it by the hand-over but not by being
    // picked.
    TouchItem* copy = Item("Copy", {5, 3, 0});
    copy->canMove = true;
    // Stays -1 if the listener does not run, which tells that failure apart from a wrong count.
    int countAtHandOver = -1;
    spawner->MyOnTouchDown.AddListener("spawn", [&] {
        // The id must be read before the release, which sets it back to -1 and would leave nothing
        // to hand on.
        int finger = spawner->FingerID;
        TF()->RemoveTouchItem_Up(spawner);
        TF()->AddTouchItem_Down(copy, finger);
        countAtHandOver = TF()->fingerCount;
    });
    Touch(0, TouchPhase::Began, Px(0, 0));
    EXPECT_EQ(countAtHandOver, 1);
    EXPECT_EQ(log, (Log{"Spawner:down", "Spawner:up", "Copy:down"}));
    // The copy's start point is taken from the finger at 0, not from its own place at x 5. The
    // later click depends on this, since the release is compared with the press.
    EXPECT_NEAR(copy->startTouchPos_W.x, 0, 1e-4);
    Touch(0, TouchPhase::Moved, Px(1, 1));
    EXPECT_NEAR(copy->transform()->position().x, 1, 1e-4);
    Touch(0, TouchPhase::Moved, Px(0, 0));
    Touch(0, TouchPhase::Ended, Px(0, 0));
    EXPECT_EQ(log, (Log{"Spawner:down", "Spawner:up", "Copy:down", "Copy:up", "Copy:click"}));
    EXPECT_EQ(TF()->fingerCount, 0);
    EXPECT_EQ(spawner->FingerID, -1);
}

TEST_F(TouchFrameTest, HandOversToHeldItemsAndReleasesOfFreeOnesAreIgnored) {
    TouchItem* a = Item("A", {-3, 0, 0});
    TouchItem* b = Item("B", {3, 0, 0});
    Touches({{0, TouchPhase::Began, Px(-3, 0), {}}, {1, TouchPhase::Began, Px(3, 0), {}}});
    log.clear();
    // Finger 1 is holding B and A is held by finger 0, so accepting this would break both
    // pairings. The next two calls, with an item nobody holds and with null, must also pass
    // without an event.
    TF()->AddTouchItem_Down(a, 1);
    TF()->RemoveTouchItem_Up(Item("Free", {0, 3, 0}));
    TF()->AddTouchItem_Down(nullptr, 0);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(a->FingerID, 0);
    EXPECT_EQ(b->FingerID, 1);
    EXPECT_EQ(TF()->fingerCount, 2);
}

// A kitchen step that puts itself away from a drag frame.
class PutOnDrag : public TouchItem {
public:
    // Runs while the handler is still busy with this item's drag, so the list of held items
    // shrinks in the middle of that work.
    void OnTouchDrag() override { TouchFrame::Instance()->RemoveTouchItem_Up(this); }
};

// Callers that take an item out of a finger that is still down.
struct TakeOutCase {
    const char* caller;
    bool putsOnDrag;
    // Before the press; returns what to do once the finger is down.
    std::function<std::function<void()>(TouchItem* item, TouchItem* copy)> wire;
    // 1 for the hand-over, where the copy holds the finger afterwards, and 0 where nothing takes
    // the item's place.
    int countWhileDown;
};

class TakeOutTest : public TouchFrameTest, public ::testing::WithParamInterface<TakeOutCase> {};

const TakeOutCase kTakeOutCases[] = {
    {"spawner hand-over at the press", false,
     [](TouchItem* item, TouchItem* copy) {
         // Captures the pointers by value, because the parameters are gone by the time the press
         // calls this listener.
         item->MyOnTouchDown.AddListener("take", [item, copy] {
             int finger = item->FingerID;
             TouchFrame::Instance()->RemoveTouchItem_Up(item);
             TouchFrame::Instance()->AddTouchItem_Down(copy, finger);
         });
         return std::function<void()>{};
     },
     1},
    {"forced drop when a location switch starts", false,
     [](TouchItem* item, TouchItem*) {
         MyEvent::Instance()->startLoadingScene.Add("take",
                                                    [item] { TouchFrame::Instance()->RemoveTouchItem_Up(item); });
         return std::function<void()>([] { MyEvent::Instance()->startLoadingScene.Raise(); });
     },
     0},
    {"tool applied while the finger is still down", false,
     [](TouchItem* item, TouchItem*) {
         return std::function<void()>([item] { TouchFrame::Instance()->RemoveTouchItem_Up(item); });
     },
     0},
    {"kitchen step put away from its drag", true,
     [](TouchItem*, TouchItem*) { return std::function<void()>{}; }, 0},
};

// Each entry takes the item out at a different moment: inside the press event, through an event or
// a direct call between frames, or inside the drag. The same sequence then checks that the finger
// still being down neither brings the item back nor lowers the count twice.
TEST_P(TakeOutTest, TheFingerCountAlwaysEqualsTheHeldItems) {
    const TakeOutCase& c = GetParam();
    TouchItem* item = c.putsOnDrag ? Item<PutOnDrag>("Item", {0, 0, 0}) : Item("Item", {0, 0, 0});
    TouchItem* copy = Item("Copy", {4, 0, 0});
    // Wired before the press, or the listener would miss the down event.
    std::function<void()> whileDown = c.wire(item, copy);
    Touch(0, TouchPhase::Began, Px(0, 0));
    if (whileDown) whileDown();
    Touch(0, TouchPhase::Moved, Px(0.5f, 0));
    EXPECT_EQ(TF()->fingerCount, c.countWhileDown);
    EXPECT_EQ(TF()->fingerCount, static_cast<int>(TF()->pressedTouchItems.size()));
    EXPECT_EQ(std::count(log.begin(), log.end(), "Item:up"), 1);
    Touch(0, TouchPhase::Ended, Px(0.5f, 0));
    Frame();
    EXPECT_EQ(TF()->fingerCount, 0);
    EXPECT_TRUE(TF()->pressedTouchItems.empty());
    // The item taken out gets no second release and no click.
    EXPECT_EQ(std::count(log.begin(), log.end(), "Item:up"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Item:click"), 0);
    // The next press is counted from zero.
    Touch(1, TouchPhase::Began, Px(4, 0));
    // Copy is not movable and still stands at x 4, so this press finds it. A count left too high
    // or too low by the take-out would show here as something other than 1.
    EXPECT_EQ(TF()->fingerCount, 1);
    Touch(1, TouchPhase::Ended, Px(4, 0));
    EXPECT_EQ(TF()->fingerCount, 0);
}

INSTANTIATE_TEST_SUITE_P(Callers, TakeOutTest, ::testing::ValuesIn(kTakeOutCases));

TEST_F(TouchFrameTest, AnotherFingerOnTheInterfaceLeavesAHeldToyRunning) {
    // Six units wide, so the toy reaches from x -3 to 3 and lies under both fingers, with the
    // panel covering the second one.
    TouchItem* toy = Item("Toy", {0, 0, 0}, {6, 2, 1});
    toy->canMove = true;
    Ui("Panel", Px(2, 0), {120, 120});
    Touch(0, TouchPhase::Began, Px(-2, 0));
    ASSERT_EQ(toy->FingerID, 0);
    // The second finger lands on the interface over the toy.
    Touches({{0, TouchPhase::Moved, Px(-2.5f, 0), {}}, {1, TouchPhase::Began, Px(2, 0), {}}});
    // The second finger's interface test must not mark a toy that the first one holds.
    EXPECT_FALSE(toy->hitUI);
    Touches({{0, TouchPhase::Moved, Px(-1.5f, 0), {}}, {1, TouchPhase::Stationary, Px(2, 0), {}}});
    EXPECT_NEAR(toy->transform()->position().x, -1.5f, 1e-4);
    // Finger 0 lifts on its press pixel, so the toy still clicks after having been dragged about.
    Touches({{0, TouchPhase::Ended, Px(-2, 0), {}}, {1, TouchPhase::Ended, Px(2, 0), {}}});
    EXPECT_EQ(log, (Log{"Toy:down", "Toy:up", "Toy:click"}));
}

TEST_F(TouchFrameTest, TheInterfaceTestUsesTheTouchOwnPosition) {
    Item("Left", {-3, 0, 0});
    Item("Right", {3, 0, 0});
    Ui("Panel", Px(3, 0), {120, 120});
    // The first finger, away from the interface, is the primary pointer.
    Touch(0, TouchPhase::Began, Px(-3, 0));
    // If the interface were tested at the primary pointer, x -3, the panel at x 3 would go
    // unnoticed and Right would take the second finger.
    Touches({{0, TouchPhase::Stationary, Px(-3, 0), {}}, {1, TouchPhase::Began, Px(3, 0), {}}});
    EXPECT_EQ(log, (Log{"Left:down"}));
    EXPECT_EQ(TF()->fingerCount, 1);
}

TEST_F(TouchFrameTest, ACopyWithAStaleInterfaceFlagFollowsTheFingerItIsHanded) {
    TouchItem* spawner = Item("Spawner", {0, 0, 0});
    TouchItem* copy = Item("Copy", {5, 3, 0});
    copy->canMove = true;
    // Stands for a flag left from an earlier interface test. The hand-over has to make it
    // harmless, or the copy would not follow its finger.
    copy->hitUI = true;
    spawner->MyOnTouchDown.AddListener("spawn", [&] {
        int finger = spawner->FingerID;
        TF()->RemoveTouchItem_Up(spawner);
        TF()->AddTouchItem_Down(copy, finger);
    });
    Touch(0, TouchPhase::Began, Px(0, 0));
    Touch(0, TouchPhase::Moved, Px(-1, -1));
    EXPECT_NEAR(copy->transform()->position().x, -1, 1e-4);
    EXPECT_NEAR(copy->transform()->position().y, -1, 1e-4);
    Touch(0, TouchPhase::Moved, Px(0, 0));
    Touch(0, TouchPhase::Ended, Px(0, 0));
    EXPECT_EQ(log.back(), "Copy:click");
}

TEST_F(TouchFrameTest, AHeldItemThatIsDestroyedLeavesItsFinger) {
    TouchItem* toy = Item("Toy", {0, 0, 0});
    Touch(0, TouchPhase::Began, Px(0, 0));
    // The toy goes away without a release while its finger is down, so the handler must drop the
    // dead entry itself and cope with the move and lift that follow.
    e.Destroy(toy->gameObject());
    Touch(0, TouchPhase::Moved, Px(1, 0));
    Touch(0, TouchPhase::Ended, Px(1, 0));
    EXPECT_EQ(TF()->fingerCount, 0);
    EXPECT_TRUE(TF()->pressedTouchItems.empty());
}

// The screen is 1920 pixels wide: the centre is half of that, and the edge zones begin an eighth
// in from either side, at 240 and at 1920 - 240 = 1680.
TEST_F(TouchFrameTest, TheEdgeZonesAreSetFromTheScreenWidthAtStart) {
    EXPECT_FLOAT_EQ(TF()->centerX_S, 960);
    EXPECT_FLOAT_EQ(TF()->left_Area_S, 240);
    EXPECT_FLOAT_EQ(TF()->right_Area_S, 1680);
}

}  // namespace
