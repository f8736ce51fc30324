/*
 * Drives the toolbar with simulated touches and stepped time, and checks its rows, its button and
 * the copies dragged out of it. Tool states go into the record first, because Bar() builds the
 * starting rows from them; then the bar is opened and touches are sent at a row's screen position.
 * A press readies a copy, a drag far enough right takes the row out, and the release puts the copy
 * into a container or sends it back. Drops run from a table with a new world per entry, while drag
 * and tap cases share one bar and must leave it as they found it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/play/ToolsWorld.h"

using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;
using Tools = std::vector<LToolsEnum>;

namespace {

class ToolsBarTest : public ToolsWorld {};

// Crown is set before Apple, yet Apple is expected on top, so the starting order comes from the
// tools and not from the order in which their states were written. Seed is WasUsed and therefore
// gets no row when the bar is built.
TEST_F(ToolsBarTest, TheBarStartsWithCollectedToolsInToolOrderAndArrivalsGoOnTop) {
    SetState(LToolsEnum::Crown, LToolStatesEnum::IsUsing);
    SetState(LToolsEnum::Apple, LToolStatesEnum::IsUsing);
    SetState(LToolsEnum::Seed, LToolStatesEnum::WasUsed);
    Bar();
    EXPECT_EQ(bar->ShownTools(), (Tools{LToolsEnum::Apple, LToolsEnum::Crown}));
    LToolItem* apple = Row(LToolsEnum::Apple);
    ASSERT_NE(apple, nullptr);
    ASSERT_TRUE(apple->lTool_Text);
    EXPECT_EQ(apple->lTool_Text->text(), "Apple");
    EXPECT_TRUE(apple->canDrag);

    // PutInBar adds a row even though the record still has Seed as WasUsed, and puts it ahead of
    // the rows already there.
    bar->PutInBar(LToolsEnum::Seed);
    Frame();
    EXPECT_EQ(bar->ShownTools(), (Tools{LToolsEnum::Seed, LToolsEnum::Apple, LToolsEnum::Crown}));
    // The content grows by one row and its gap per row.
    const float h = bar->lToolItemHeight;
    EXPECT_GT(h, 0);
    // The 70 is added once, and one gap is taken off because three rows have two gaps between
    // them. A row height of 100 would give 114.06 * 3 + 70 - 14.06 = 398.12.
    EXPECT_NEAR(engine::RectTransform::Height(bar->content->transform()), (h + 14.06f) * 3 + 70 - 14.06f, 1e-3);
    // The rows stack top-down in that order.
    EXPECT_GT(Row(LToolsEnum::Seed)->transform()->position().y, Row(LToolsEnum::Apple)->transform()->position().y);
}

TEST_F(ToolsBarTest, HintScrollsCannotBeDraggedOutAndEveryOtherToolCan) {
    // The loop takes its tools from the enum, so a newly added tool is expected to be draggable
    // until it is also named as a scroll here.
    for (LToolsEnum t : engine::EnumValues<LToolsEnum>()) {
        const bool scroll = t == LToolsEnum::Patchment || t == LToolsEnum::Reel_Purple || t == LToolsEnum::Reel_Blue ||
                            t == LToolsEnum::Reel_Yellow;
        EXPECT_EQ(LToolsBar::LToolItemCanDrag(t), !scroll) << engine::EnumName(t);
    }
}

// One horizontal drag: `dx` is in pixels from the press, negative to the left, and `out` tells
// whether the row has left the bar by the end of that move.
struct DragCase {
    float dx;
    bool out;
};

// The limit is signed and exclusive: 150 keeps the row in, 151 takes it out, and 300 to the left
// keeps it in although the distance is twice the limit.
TEST_F(ToolsBarTest, OnlyADragOfMoreThan150PixelsRightTakesTheToolOut) {
    SetState(LToolsEnum::Apple, LToolStatesEnum::IsUsing);
    Bar();
    Open();
    // A location that pans, so a release can give panning back.
    Obj("Left", LocRoot()->gameObject())->transform()->SetPosition({-30, 0, 0});
    for (const DragCase& c : {DragCase{150, false}, DragCase{-300, false}, DragCase{151, true}}) {
        SCOPED_TRACE(c.dx);
        MoveCam::Instance()->SetCanUse(true);
        // Panning must really be on before the press. In a location that cannot pan, canUse would
        // be false anyway and the check after the press would prove nothing.
        ASSERT_TRUE(MoveCam::Instance()->canUse);
        LToolItem* row = Row(LToolsEnum::Apple);
        ASSERT_NE(row, nullptr);
        // The row's position is read once, before the press. Taking the tool out removes the row,
        // so the later touches are worked out from this stored point.
        Vector2 at = ScreenOf(row->transform());
        Touch(0, TouchPhase::Began, at);
        Touch(0, TouchPhase::Moved, {at.x + c.dx, at.y});
        // This has to stop the test on failure, since the copy is dereferenced right after it.
        ASSERT_TRUE(row->toy_TC) << "a press readies a copy";
        ToyCollect* copy = row->toy_TC.Get();
        EXPECT_EQ(copy->lToolsEnum, LToolsEnum::Apple);
        EXPECT_EQ(copy->hitTitles, std::vector<_MyTitleEnum>{_MyTitleEnum::Apple});
        EXPECT_EQ(bar->ShownTools().empty(), c.out);
        EXPECT_EQ(bar->scrollRect->enabled(), !c.out) << "list scrolling is off while a tool is out";
        EXPECT_FALSE(MoveCam::Instance()->canUse) << "a press on a row stops panning";
        // Out of sight until taken out, then under the finger.
        EXPECT_EQ(copy->transform()->position().x < -900, !c.out);
        Touch(0, TouchPhase::Ended, {at.x + c.dx, at.y});
        EXPECT_TRUE(bar->scrollRect->enabled());
        EXPECT_TRUE(MoveCam::Instance()->canUse);
        // A copy that was taken out is still on its way back at this moment, so its return is
        // judged after the half second below. A copy that stayed hidden goes back on the release
        // itself.
        if (!c.out) {
            EXPECT_FALSE(copy->gameObject()->activeSelf()) << "an unused copy goes back to the pool";
        }
        Seconds(0.5f);
        // Dropped where nothing of its kind is, the tool flies back into the bar.
        EXPECT_EQ(bar->ShownTools(), Tools{LToolsEnum::Apple});
        EXPECT_EQ(State(LToolsEnum::Apple), LToolStatesEnum::IsUsing);
        // The row is looked up again because the one pressed above may not be the object that now
        // stands for Apple.
        EXPECT_FLOAT_EQ(Row(LToolsEnum::Apple)->transform()->localScale().x, 1) << "the row shows at full size";
    }
}

// One release of a dragged Apple and the containers around it. Containers are named B0, B1 and so
// on by their place in `boxes`, and `takenBy` refers to those names. The first one also gets the
// Apple target, so landing in B0 uses the tool, while landing in B1 merely places it.
struct DropCase {
    const char* name;
    // Containers in the location: kind, centre, size, maxCount, onlyInclude.
    struct Box {
        _MyTitleEnum kind;
        Vector3 pos;
        Vector2 size;
        int maxCount;
        bool onlyInclude;
    };
    std::vector<Box> boxes;
    bool groundAbove;  // a ground line between the drop point and the containers
    const char* takenBy;  // "" when the tool flies back
    // The default point lies inside a 2 by 2 box centred at (2, 0), which spans y -1 to 1, and
    // above the boxes placed at y -3 and lower.
    Vector2 drop{2, 0.5f};  // where the finger lets go, in world units
};

const DropCase kDrops[] = {
    {"its target right at the point", {{_MyTitleEnum::Apple, {2, 0, 0}, {2, 2}, 1, false}}, false, "B0"},
    {"a container of another kind", {{_MyTitleEnum::chair, {2, 0, 0}, {2, 2}, 1, false}}, false, ""},
    {"the nearest of its kind below", {{_MyTitleEnum::Apple, {2, -3, 0}, {2, 1}, 1, false},
                                       {_MyTitleEnum::Apple, {2, -4.5f, 0}, {2, 1}, 1, false}}, false, "B0"},
    {"below, an onlyInclude one is passed over", {{_MyTitleEnum::Apple, {2, -3, 0}, {2, 1}, 1, true},
                                                  {_MyTitleEnum::Apple, {2, -4.5f, 0}, {2, 1}, 1, false}}, false, "B1"},
    {"at the point without room: back, even with one below", {{_MyTitleEnum::Apple, {2, 0, 0}, {2, 2}, 0, false},
                                                               {_MyTitleEnum::Apple, {2, -3, 0}, {2, 1}, 1, false}}, false, ""},
    {"below the ground line", {{_MyTitleEnum::Apple, {2, -4, 0}, {2, 1}, 1, false}}, true, ""},
    // The view ends at y -5.4: the drop is tested 0.2 above that edge.
    {"let go below the view", {{_MyTitleEnum::Apple, {2, -5.1f, 0}, {2, 0.3f}, 1, false}}, false, "B0", {2, -6.5f}},
    {"let go past the view's right edge", {{_MyTitleEnum::Apple, {9.5f, 0, 0}, {0.6f, 2}, 1, false}}, false, "B0", {11, 0.5f}},
};

class ToolDropTest : public ToolsWorld, public ::testing::WithParamInterface<DropCase> {};

// The containers are built first, then one drag takes Apple out and lets go at the drop point. The
// result is read from four places: the container's children, the bar, the record and the trace.
TEST_P(ToolDropTest, ADraggedOutToolFitsOnlyItsOwnKindElseItFliesBack) {
    const DropCase& c = GetParam();
    SetState(LToolsEnum::Apple, LToolStatesEnum::IsUsing);
    Bar();
    Open();
    std::vector<Vessel*> boxes;
    for (std::size_t i = 0; i < c.boxes.size(); ++i) {
        const auto& b = c.boxes[i];
        Vessel* v = Container("B" + std::to_string(i), b.kind, b.pos, b.size, b.maxCount);
        v->onlyInclude = b.onlyInclude;
        boxes.push_back(v);
    }
    if (c.groundAbove) {
        engine::GameObject* g = Obj("GroundLine", LocRoot()->gameObject());
        // The line spans y -2.1 to -1.9, between the drop at 0.5 and the container whose top is at
        // -3.5, so a search straight down meets it first.
        g->transform()->SetPosition({2, -2, 0});
        g->AddComponent<engine::BoxCollider2D>()->size = Vector2{20, 0.2f};
    }
    Vessel* target = boxes[0];
    target->gameObject()->AddComponent<LToolTarget>()->lTool = LToolsEnum::Apple;
    Frame();
    // Cleared after the set-up frame, so that the preference writes counted below come from the
    // drop.
    engine::Trace::Get().Clear();

    // The 200 pixels exceed the 150 limit, so the tool is already out of the bar when it moves on
    // to the drop point.
    DragRow(LToolsEnum::Apple, 200, Px(c.drop.x, c.drop.y));
    Seconds(0.5f);
    const bool taken = *c.takenBy != 0;
    ToyCollect* placed = nullptr;
    // A placed copy becomes a child of its container. Looking through all the containers also
    // catches a copy that landed in the wrong one, because the name is compared too.
    for (Vessel* v : boxes)
        if (ToyCollect* t = v->gameObject()->GetComponentInChildren<ToyCollect>()) {
            EXPECT_EQ(v->gameObject()->name(), c.takenBy);
            placed = t;
        }
    EXPECT_EQ(placed != nullptr, taken);
    EXPECT_EQ(bar->ShownTools(), taken ? Tools{} : Tools{LToolsEnum::Apple});
    // Being taken and being used differ: in the entry that ends in B1 the tool leaves the bar, but
    // its state stays IsUsing because B1 has no target.
    const bool used = taken && std::string(c.takenBy) == "B0";
    EXPECT_EQ(State(LToolsEnum::Apple), used ? LToolStatesEnum::WasUsed : LToolStatesEnum::IsUsing);
    const auto names = AnalyticsNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "Apple_使用正确"), used ? 1 : 0);
    if (used) {
        // Must be an ASSERT, because back() on an empty list is undefined.
        ASSERT_GE(PrefWrites(), 1) << "the use is saved at once";
        EXPECT_NE(engine::Trace::Get().OfKind("pref").back()["value"].get<std::string>().find("\"Apple\":3"),
                  std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(Drops, ToolDropTest, ::testing::ValuesIn(kDrops), [](const auto& info) {
    std::string n;
    // Test names may hold only letters, digits and underscores, so "below, an" becomes
    // "below__an". Two entries must not end up with the same name. The cast is needed because
    // isalnum is undefined for negative char values.
    for (const char* p = info.param.name; *p; ++p) n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return n;
});

struct TapCase {
    const char* name;
    std::vector<float> moves;  // pixels right of the press, one drag frame each
    bool opens;
};

TEST_F(ToolsBarTest, ATapOnAHintScrollsRowOpensItsHintAndAnyDragDoesNot) {
    SetState(LToolsEnum::Patchment, LToolStatesEnum::IsUsing);
    SetState(LToolsEnum::Reel_Blue, LToolStatesEnum::IsUsing);
    Bar();
    Open();
    std::vector<GlobalHint::HintType> asked;
    // The hook is static and this lambda refers to a local of the test, so it must not outlive the
    // test; TearDown clears it.
    LToolItem::showHint = [&](GlobalHint::HintType t) { asked.push_back(t); };
    const TapCase cases[] = {
        {"press and release with no drag frame", {}, true},
        {"a still drag frame", {0}, true},
        {"a drag of one pixel", {1}, false},
    };
    for (const TapCase& c : cases) {
        SCOPED_TRACE(c.name);
        asked.clear();
        Vector2 at = ScreenOf(Row(LToolsEnum::Reel_Blue)->transform());
        Touch(0, TouchPhase::Began, at);
        for (float dx : c.moves) Touch(0, TouchPhase::Moved, {at.x + dx, at.y});
        // The finger lifts where it last was: {1} releases one pixel right of the press, and an
        // empty list releases on the press itself.
        Touch(0, TouchPhase::Ended, {at.x + (c.moves.empty() ? 0 : c.moves.back()), at.y});
        EXPECT_EQ(asked, c.opens ? std::vector<GlobalHint::HintType>{GlobalHint::HintType::Reel_Blue}
                                 : std::vector<GlobalHint::HintType>{});
        EXPECT_FALSE(Row(LToolsEnum::Reel_Blue)->toy_TC) << "a scroll readies no copy";
    }
    EXPECT_EQ(bar->ShownTools(), (Tools{LToolsEnum::Patchment, LToolsEnum::Reel_Blue}));
}

TEST_F(ToolsBarTest, ATapOnAScrollThatNamesNoHintLogsAndDoesNothingElse) {
    SetState(LToolsEnum::Apple, LToolStatesEnum::IsUsing);
    Bar();
    Open();
    int asked = 0;
    LToolItem::showHint = [&](GlobalHint::HintType) { ++asked; };
    LToolItem* row = Row(LToolsEnum::Apple);
    // Forces Apple's row onto the path of a hint scroll. Apple has no hint, so the tap has nothing
    // to open and must end in the logged error.
    row->canDrag = false;
    Vector2 at = ScreenOf(row->transform());
    Touch(0, TouchPhase::Began, at);
    Touch(0, TouchPhase::Ended, at);
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(Logged(LToolItem::kNoHintType, engine::LogLevel::Error));
}

TEST_F(ToolsBarTest, APressOverTheBackButtonLeavesTheRowToIt) {
    SetState(LToolsEnum::Apple, LToolStatesEnum::IsUsing);
    Bar();
    Open();
    Obj("Left", LocRoot()->gameObject())->transform()->SetPosition({-30, 0, 0});
    // Panning is switched on first so that the check after the press can show that this press,
    // unlike one on an uncovered row, leaves it on.
    MoveCam::Instance()->SetCanUse(true);
    LToolItem* row = Row(LToolsEnum::Apple);
    Vector2 at = ScreenOf(row->transform());
    Ui("Back_Btn", at, {60, 60});
    Touch(0, TouchPhase::Began, at);
    EXPECT_TRUE(row->isHitUI);
    EXPECT_FALSE(row->toy_TC);
    EXPECT_TRUE(MoveCam::Instance()->canUse);
    // 300 pixels would normally take the tool out. The row stays because the press was given to
    // the button, and that decision holds for the rest of the touch.
    Touch(0, TouchPhase::Moved, {at.x + 300, at.y});
    Touch(0, TouchPhase::Ended, {at.x + 300, at.y});
    EXPECT_EQ(bar->ShownTools(), Tools{LToolsEnum::Apple});
    EXPECT_FLOAT_EQ(row->transform()->localScale().x, 1);
}

// The waits are 9 seconds, just short of the limit, so the bar is still open after 18 seconds only
// if the change restarted the count, and after 27 only if the touch did. The final 1.5 makes 10.5,
// which also leaves time for the closing slide to reach 0.
TEST_F(ToolsBarTest, TheBarClosesItself10SecondsAfterTheLastTouchOrChange) {
    SetState(LToolsEnum::Apple, LToolStatesEnum::IsUsing);
    Bar();
    Open();
    EXPECT_TRUE(bar->isOpen);
    EXPECT_NEAR(bar->AnchoredX(), 200, 1e-3);
    Seconds(9);
    // A change of the rows restarts the wait.
    bar->PutInBar(LToolsEnum::Seed);
    Seconds(9);
    EXPECT_TRUE(bar->isOpen);
    // So does a touch on the bar away from its rows.
    Touch(0, TouchPhase::Began, {100, 150});
    Touch(0, TouchPhase::Ended, {100, 150});
    Seconds(9);
    EXPECT_TRUE(bar->isOpen);
    Seconds(1.5f);
    EXPECT_FALSE(bar->isOpen);
    EXPECT_NEAR(bar->AnchoredX(), 0, 1e-3);
    EXPECT_EQ(bar->openCloseBtn_Img->sprite(), bar->openBtn_Spr);
}

TEST_F(ToolsBarTest, TheButtonPulsesOnlyForAnArrivalWhileClosedUntilOpenedOr10SecondsPass) {
    Bar();
    engine::Transform* btn = bar->openClose_Btn->transform();
    auto scale = [&] { return btn->localScale().x; };
    // Open: no pulse.
    Open();
    bar->PutInBar(LToolsEnum::Apple);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(scale(), 1);
    bar->OpenCloseBan(false, false, 0.3f);
    Seconds(0.5f);
    ASSERT_FALSE(bar->isOpen);

    bar->PutInBar(LToolsEnum::Seed);
    // Samples the pulse partway through a beat. The bounds depend on its timing, so a change of
    // its speed or depth means choosing a new moment here.
    Seconds(0.65f);
    EXPECT_LT(scale(), 0.95f);
    EXPECT_GT(scale(), 0.8f);
    // Opening ends it at once.
    bar->OpenCloseBan(true, true, 0.3f);
    // No frame is stepped after the call, so the scale has to be reset inside OpenCloseBan and not
    // by a later update.
    EXPECT_FLOAT_EQ(scale(), 1);
    EXPECT_EQ(Sounds().back(), "click1");
    bar->OpenCloseBan(false, false, 0);
    Seconds(0.1f);

    // Unanswered, the auto-close that the arrival restarted ends it.
    bar->PutInBar(LToolsEnum::Crown);
    // 9.5 seconds is just before the auto-close and the next second passes it. The first sample
    // must also fall where the pulse is away from full size.
    Seconds(9.5f);
    EXPECT_NE(scale(), 1);
    Seconds(1);
    EXPECT_FLOAT_EQ(scale(), 1);
    EXPECT_FALSE(bar->isOpen) << "closing a closed bar only stops the pulse";
}

TEST_F(ToolsBarTest, TheButtonIsHiddenInTheListedLocations) {
    Bar();
    Global()->hideLToolBanScenes = {SceneNameType::SelectRoom};
    // The bar is open before the location changes; otherwise finding it closed afterwards would
    // show nothing.
    Open();
    EnterAndStep(SceneNameType::SelectRoom);
    EXPECT_FALSE(bar->openClose_Btn->gameObject()->activeSelf());
    Seconds(0.1f);
    EXPECT_FALSE(bar->isOpen) << "hiding closes the bar at once";
    EnterAndStep(SceneNameType::Dungeon);
    EXPECT_TRUE(bar->openClose_Btn->gameObject()->activeSelf());
}

TEST_F(ToolsBarTest, ARowLeavesTheBarWhenItsToolIsNoLongerInIt) {
    SetState(LToolsEnum::Patchment, LToolStatesEnum::IsUsing);
    SetState(LToolsEnum::Apple, LToolStatesEnum::IsUsing);
    Bar();
    // Still in the bar: nothing changes.
    MyEvent::Instance()->_UpdateShow_ToyCollInScene(LToolsEnum::Patchment);
    EXPECT_EQ(bar->ShownTools(), (Tools{LToolsEnum::Patchment, LToolsEnum::Apple}));
    SetState(LToolsEnum::Patchment, LToolStatesEnum::WasUsed);
    // The row is still found after the state has changed, so writing the record does not update
    // the bar; the event does. It is fetched now because Row() cannot find it once it has left.
    engine::Ref<LToolItem> row = Row(LToolsEnum::Patchment);
    MyEvent::Instance()->_UpdateShow_ToyCollInScene(LToolsEnum::Patchment);
    EXPECT_EQ(bar->ShownTools(), Tools{LToolsEnum::Apple});
    EXPECT_FALSE(row->gameObject()->activeSelf()) << "back in the pool";
    // Location code can also hand a row back, or take it off the bar and keep it.
    engine::Ref<LToolItem> apple = Row(LToolsEnum::Apple);
    // PutOutBar detaches the row but keeps it active for the caller, unlike DestroyLtoolItem,
    // which is used below to hand a row back.
    bar->PutOutBar(LToolsEnum::Apple);
    EXPECT_TRUE(bar->ShownTools().empty());
    EXPECT_TRUE(apple->gameObject()->activeSelf());
    EXPECT_EQ(apple->transform()->parent(), nullptr);
    bar->PutInBar(LToolsEnum::Apple);
    bar->DestroyLtoolItem(LToolsEnum::Apple);
    EXPECT_TRUE(bar->ShownTools().empty());
    // Asking again for a tool that has no row must be harmless.
    bar->DestroyLtoolItem(LToolsEnum::Apple);
}

}  // namespace
