/*
 * Exercises the wand workshop from catalogue text to saved wand. The data object turns a chip name
 * into a pooled chip with its catalogue record, and the stage keeps the current chip for each
 * type. A tap on a tile swaps a chip at once, while a drop on the stage makes it fly in before the
 * old one leaves, so many checks come in pairs, before and after simulated time. Lights take
 * another path: they rename and tint one lasting stage object. Leaving by the back button writes
 * the chip names to the preferences, from which the save tests read them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/data/Preferences.h"
#include "tests/characters/WandWorld.h"

using engine::Vector2;
using engine::Vector3;

namespace {

TEST(WandCatalogue, ReadsRecordsKeepsTheFirstOfADuplicateAndRefusesBadText) {
    struct Case {
        const char* text;
        bool ok;
        std::vector<std::string> names;
        bool logged;
    };
    // A repeated name still counts as success but leaves a log line. The last two texts fail for
    // different reasons: one breaks off in the middle, the other is well formed but is an object
    // instead of a list.
    const Case cases[] = {
        {R"([{"chipType": 2, "chipName": "f", "lPos": {"x": 1, "y": 2, "z": 3}, "sortingOrder": 7, "hexColor": ""}])",
         true, {"f"}, false},
        {R"([{"chipType": 0, "chipName": "s", "sortingOrder": 1}, {"chipType": 3, "chipName": "s", "sortingOrder": 9}])",
         true, {"s"}, true},
        {"[{", false, {}, true},
        {R"({"chipName": "x"})", false, {}, true},
    };
    for (const Case& c : cases) {
        // Cleared for each case, because the check below takes any line in the log as coming from
        // this text.
        engine::LogSink::Get().Clear();
        std::map<std::string, WandChipDetails> out;
        EXPECT_EQ(DW_WandData::ReadCatalogue(c.text, out), c.ok) << c.text;
        std::vector<std::string> names;
        for (const auto& [name, rec] : out) names.push_back(name);
        EXPECT_EQ(names, c.names) << c.text;
        EXPECT_EQ(!engine::LogSink::Get().Lines().empty(), c.logged) << c.text;
    }
    std::map<std::string, WandChipDetails> out;
    DW_WandData::ReadCatalogue(cases[0].text, out);
    // Looking up a missing name in the map would quietly add a default record, so the fields are
    // compared with the values in the text, where type 2 stands for a frame.
    EXPECT_EQ(out["f"].chipType, WandChipType::frame);
    EXPECT_EQ(out["f"].lPos, Vector3(1, 2, 3));
    EXPECT_EQ(out["f"].sortingOrder, 7);
    DW_WandData::ReadCatalogue(cases[1].text, out);
    // Both records are named s, with orders 1 and 9; finding 1 shows that the later one did not
    // overwrite the first.
    EXPECT_EQ(out["s"].sortingOrder, 1);
}

class WandDesignerTest : public WandWorld {};

TEST_F(WandDesignerTest, CreateChipItemHidesAPooledCopyUnderTheCatalogue) {
    Build();
    DW_ChipItem* chip = data->CreateChipItem("frame_a");
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(chip->gameObject()->name(), "frame_a(Clone)");
    EXPECT_EQ(chip->transform()->parent(), data->transform());
    // A new chip is parked far to the left and far down in the drawing order until someone places
    // it. Its real place and order are already in chipDetails, which the stage applies later.
    EXPECT_EQ(chip->transform()->position(), Vector3(-500, 0, 0));
    EXPECT_EQ(chip->ThisSortingOrder(), -500);
    EXPECT_EQ(chip->chipDetails.chipName, "frame_a");
    EXPECT_EQ(chip->chipDetails.chipType, WandChipType::frame);
    EXPECT_EQ(chip->chipDetails.lPos, Vector3(0, 1, 0));
    EXPECT_EQ(chip->chipDetails.sortingOrder, 2);
}

TEST_F(WandDesignerTest, CreateChipItemGivesNoneWithALogLineForANameItCannotBuild) {
    Build();
    engine::GameObject* orphan = Obj("stick_orphan");
    orphan->SetActive(false);
    // The lookups are built on first use, so the extra template joins them.
    DW_WandData* fresh = Obj("FreshData")->AddComponent<DW_WandData>();
    // The catalogue is shared but the template list gains stick_orphan, so that name fails for
    // want of a record although its template exists.
    fresh->wandChips = data->wandChips;
    fresh->wandChips.push_back(orphan);
    fresh->wandChipsData = data->wandChipsData;
    for (const std::string& name : {std::string("no_such_chip"), catalogueOnly, std::string("stick_orphan")}) {
        engine::LogSink::Get().Clear();
        EXPECT_EQ(fresh->CreateChipItem(name), nullptr) << name;
        EXPECT_TRUE(Logged(name, engine::LogLevel::Error)) << name;
    }
}

TEST_F(WandDesignerTest, TheStageStartsWithTheLightThenTheStartingWandSkippingUnknownNames) {
    // Has to be set before Build, which starts the stage with it. Of the five names two cannot be
    // built, which leaves three chips behind the light.
    startingWand = {"stick_a", "no_such_chip", "frame_a", catalogueOnly, "stone_a"};
    Build();
    EXPECT_EQ(stage->ChipNames(), (std::vector<std::string>{"light_white", "stick_a", "frame_a", "stone_a"}));
    for (WandChipType type : {WandChipType::stick, WandChipType::frame, WandChipType::stone}) {
        DW_ChipItem* chip = stage->ChipOf(type);
        ASSERT_NE(chip, nullptr);
        EXPECT_EQ(chip->transform()->localPosition(), chip->chipDetails.lPos);
        EXPECT_EQ(chip->ThisSortingOrder(), chip->chipDetails.sortingOrder);
    }
    // The light's entry is the stage's own lasting object, not a chip made from the catalogue.
    EXPECT_EQ(stage->ChipOf(WandChipType::light), stageLight.Get());
    // The starting wand makes no sound and no smoke.
    e.StepSeconds(0.5f);
    EXPECT_EQ(SmokesShown(), 0);
}

struct GestureCase {
    const char* what;
    bool dragOut;
    Vector2 dropOffset;  // from the stage for a drag-out, from the tile otherwise
    std::string stickAfter;
    // True only where the chip is applied by a tap. A drop also changes the stick, but the chip
    // flies in without smoke.
    bool smoke;
};

class WandGestureTest : public WandWorld, public ::testing::WithParamInterface<GestureCase> {};

TEST_P(WandGestureTest, TileGesturesApplyTheChipOnlyByTapOrByADropOnTheStage) {
    const GestureCase& c = GetParam();
    Build();
    // Remembered before the gesture, because afterwards the stage gives only the replacement.
    DW_ChipItem* before = stage->ChipOf(WandChipType::stick);
    if (c.dragOut) {
        DragOut("stick_b", OnStage() + c.dropOffset);
        EXPECT_TRUE(scroll->enabled()) << "the panel scrolls again after a drag-out";
    } else {
        // Press, a halfway point and release, so the same path serves both the tap, with its
        // slight slip of the finger, and the scroll.
        Gesture({TileAt("stick_b"), TileAt("stick_b") + c.dropOffset * 0.5f, TileAt("stick_b") + c.dropOffset});
    }
    EXPECT_EQ(NameOf(WandChipType::stick), c.stickAfter);
    if (c.smoke) {
        // Applied at once, in place.
        DW_ChipItem* now = stage->ChipOf(WandChipType::stick);
        EXPECT_EQ(now->transform()->localPosition(), now->chipDetails.lPos);
        EXPECT_FALSE(before->gameObject()->activeSelf());
    }
    // Long enough for a dropped chip to arrive and for the replaced one to fall away; counting
    // active copies earlier could still find both.
    e.StepSeconds(3.0f);
    EXPECT_EQ(SmokesShown() > 0, c.smoke);
    DW_ChipItem* after = stage->ChipOf(WandChipType::stick);
    EXPECT_EQ(after->transform()->localPosition(), after->chipDetails.lPos);
    EXPECT_EQ(after->ThisSortingOrder(), after->chipDetails.sortingOrder);
    // Whatever did not end on the wand is back in the pool.
    EXPECT_EQ(ActiveCopies("stick_a") + ActiveCopies("stick_b"), 1);
    // The wand starts with stick_a, so any other expected name means that the gesture was accepted
    // and its sound must have played.
    const bool applied = c.stickAfter != "stick_a";
    const std::vector<std::string> sounds = SoundsPlayed();
    EXPECT_EQ(std::find(sounds.begin(), sounds.end(), "wandChangeChip") != sounds.end(), applied);
}

// The tap slips by (0.1, 0.05) and still counts as a tap, while moving by (-1, 1.5) inside the
// panel does not. The two drag-outs differ only in where they end: half a unit from the stage
// point, or 6 units above it.
INSTANTIATE_TEST_SUITE_P(Gestures, WandGestureTest,
                         ::testing::Values(GestureCase{"tap", false, {0.1f, 0.05f}, "stick_b", true},
                                           GestureCase{"drop on the stage", true, {0.5f, 0.5f}, "stick_b", false},
                                           GestureCase{"drop beside the stage", true, {0, 6}, "stick_a", false},
                                           GestureCase{"scroll inside the panel", false, {-1.0f, 1.5f}, "stick_a",
                                                       false}));

TEST_F(WandDesignerTest, ADragOutFliesTheChipInAndTheReplacedOneOffAndAway) {
    Build();
    DW_ChipItem* old = stage->ChipOf(WandChipType::stick);
    // Dropped well away from the chip's place so that there is a distance left to fly when the
    // next checks run.
    DragOut("stick_b", OnStage() + Vector2(1.5f, 2.5f));
    DW_ChipItem* chip = stage->ChipOf(WandChipType::stick);
    ASSERT_NE(chip, old);
    EXPECT_NE(chip->transform()->localPosition(), chip->chipDetails.lPos) << "it flies, it does not jump";
    EXPECT_TRUE(old->gameObject()->activeSelf()) << "the old chip waits for the new one to arrive";
    e.StepSeconds(0.5f);
    EXPECT_EQ(chip->transform()->localPosition(), chip->chipDetails.lPos);
    // The old chip starts to leave only when the new one has arrived, so its fall needs this
    // further wait.
    e.StepSeconds(3.0f);
    EXPECT_FALSE(old->gameObject()->activeSelf());
    EXPECT_EQ(old->transform()->parent(), workshop->transform()) << "it fell away under the workshop";
}

struct LightCase {
    const char* tile;
    engine::Color colour;
};

class WandLightTest : public WandWorld, public ::testing::WithParamInterface<LightCase> {};

TEST_P(WandLightTest, ALightTapRenamesTheStageLightAndRecoloursItOnlyWhenTheColourParses) {
    const LightCase& c = GetParam();
    Build();
    Tap(c.tile);
    EXPECT_EQ(stage->ChipOf(WandChipType::light), stageLight.Get()) << "the light object is never replaced";
    EXPECT_EQ(NameOf(WandChipType::light), c.tile);
    EXPECT_EQ(stageLight->SpriteRenderer()->color, c.colour);
    // The tapped light leaves no active chip of its own; only its name and colour reach the stage
    // light.
    EXPECT_EQ(ActiveCopies(c.tile), 0);
    EXPECT_EQ(stage->ChipNames().front(), c.tile);
}

// The second light's colour does not parse, so the stage light keeps its white but still takes the
// new name.
INSTANTIATE_TEST_SUITE_P(Lights, WandLightTest,
                         ::testing::Values(LightCase{"light_red", engine::Color(1, 0, 0, 1)},
                                           LightCase{"light_bad", engine::Color::White()}));

TEST_F(WandDesignerTest, ADroppedLightFliesInRecoloursOverTimeAndIsDestroyed) {
    Build();
    DragOut("light_red", OnStage() + Vector2(0.5f, 0.5f));
    // The name changes as soon as the light is dropped, while the colour waits for the chip to
    // arrive.
    EXPECT_EQ(NameOf(WandChipType::light), "light_red");
    ASSERT_EQ(Copies("light_red").size(), 1u);
    EXPECT_EQ(stageLight->SpriteRenderer()->color, engine::Color::White()) << "no colour before it arrives";
    e.StepSeconds(0.3f);
    const engine::Color midway = stageLight->SpriteRenderer()->color;
    // From white to red the red channel stays at 1 and green falls from 1 to 0, so green shows how
    // far the change has come.
    EXPECT_LT(midway.g, 1.0f);
    EXPECT_GT(midway.g, 0.0f);
    e.StepSeconds(1.0f);
    EXPECT_EQ(stageLight->SpriteRenderer()->color, engine::Color(1, 0, 0, 1));
    // Copies is used here rather than ActiveCopies, because a chip merely returned to the pool
    // would still be found.
    EXPECT_TRUE(Copies("light_red").empty()) << "the recolouring chip is destroyed, not pooled";
}

// A chip replaced before it arrived is flown off from where it is, and the chip
// it was replacing still leaves the wand.
TEST_F(WandDesignerTest, AChipReplacedMidFlightFliesOffFromWhereItIs) {
    Build();
    DW_ChipItem* first = stage->ChipOf(WandChipType::stick);
    // A long way in: from the top of the stage's collider.
    DragOut("stick_b", OnStage() + Vector2(1.8f, 2.8f));
    DW_ChipItem* slow = stage->ChipOf(WandChipType::stick);
    // A short way in, while the first is still flying.
    DragOut("stick_c", OnStage() + Vector2(0.1f, -0.9f));
    DW_ChipItem* fast = stage->ChipOf(WandChipType::stick);
    ASSERT_NE(fast, slow);
    // The rest of the test means nothing if the first chip has already landed, so it stops here in
    // that case.
    ASSERT_NE(slow->transform()->localPosition(), slow->chipDetails.lPos) << "the first must still be on its way";
    const Vector3 lPos = slow->chipDetails.lPos;
    // World positions: the fall moves the chip under the workshop.
    Vector3 last = slow->transform()->position();
    // The slot is turned into world coordinates once, because the replaced chip changes parent on
    // its way out and its local position can no longer be compared with it.
    const Vector3 lPosW = stage->transform()->TransformPoint(lPos);
    bool sawFlightStart = false;
    // Ends when the chip goes inactive or after 240 frames, which is 4 s at 60 frames a second, so
    // a chip that never leaves fails the check below instead of hanging the test.
    for (int frame = 0; frame < 240 && slow->gameObject()->activeSelf(); ++frame) {
        e.Step(1.0f / 60);
        Vector3 now = slow->transform()->position();
        // The replaced chip is sent off when its successor arrives. Only from then on must it stay
        // clear of its slot and its final order; before that it may still be moving in.
        if (!sawFlightStart && fast->transform()->localPosition() == fast->chipDetails.lPos) sawFlightStart = true;
        if (sawFlightStart) {
            EXPECT_NE(now, lPosW) << "the replaced chip never finishes its way in";
            EXPECT_NE(slow->ThisSortingOrder(), slow->chipDetails.sortingOrder) << "nor takes its place in the order";
        }
        // A tween started from the wrong place would show as a leap between two frames; less than
        // 1 unit per frame is accepted as smooth.
        EXPECT_LT(Vector2::Distance(Vector2(now), Vector2(last)), 1.0f) << "no jump at frame " << frame;
        last = now;
    }
    EXPECT_TRUE(sawFlightStart);
    EXPECT_FALSE(slow->gameObject()->activeSelf());
    EXPECT_FALSE(first->gameObject()->activeSelf()) << "the chip on the wand before both leaves as well";
    EXPECT_EQ(fast->transform()->localPosition(), fast->chipDetails.lPos);
    // Index 0 is the light, so the stick comes second.
    EXPECT_EQ(stage->ChipNames()[1], "stick_c");
}

TEST_F(WandDesignerTest, APooledChipReusedAfterBeingReplacedMidFlightIsNotMovedByItsOldTween) {
    Build();
    DragOut("stick_b", OnStage() + Vector2(1.8f, 2.8f));
    DW_ChipItem* flying = stage->ChipOf(WandChipType::stick);
    ASSERT_NE(flying->transform()->localPosition(), flying->chipDetails.lPos);
    Tap("stick_c");
    ASSERT_FALSE(flying->gameObject()->activeSelf()) << "replaced at once, back to the pool";
    // The next chip of that name is the same object, handed out again.
    DW_ChipItem* reused = data->CreateChipItem("stick_b");
    // The check on the old tween holds only if the pool hands back the very same object, so this
    // is asserted first.
    ASSERT_EQ(reused, flying);
    // Time enough for a leftover flight to act: if it were still running it would pull the chip
    // away from its parking place at x = -500.
    e.StepSeconds(1.0f);
    EXPECT_EQ(reused->transform()->position(), Vector3(-500, 0, 0));
    EXPECT_EQ(NameOf(WandChipType::stick), "stick_c");
}

TEST_F(WandDesignerTest, TabsShowOnlyTheOpenTabsContentAndPulseItsButton) {
    Build();
    engine::GameObject* bar = Obj("Tabs", workshop->gameObject());
    DW_BanshiTitle* title = bar->AddComponent<DW_BanshiTitle>();
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* b = Obj("Tab" + std::to_string(i), bar);
        // Buttons and contents are matched by index, so both lists must be filled in the same
        // order.
        title->titleButtons.push_back(b->AddComponent<engine::Button>());
        title->chipsContents.push_back(Obj("Content" + std::to_string(i), bar));
    }
    // A frame passes once the lists are complete, so the title starts with all three buttons
    // present before the first click.
    e.Step(1.0f / 60);
    // Jumps both backwards and forwards, and ends on tab 1, which the checks after the loop expect
    // to be open.
    const int clicks[] = {2, 0, 1};
    for (int index : clicks) {
        SCOPED_TRACE(index);
        title->titleButtons[index]->onClick.Invoke();
        EXPECT_EQ(title->lastCLickIndex, index);
        e.StepSeconds(0.5f);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(title->chipsContents[i]->activeSelf(), i == index);
            const float s = title->titleButtons[i]->transform()->localScale().x;
            if (i == index)
                EXPECT_GT(s, 1.1f);
            else
                EXPECT_FLOAT_EQ(s, 1.0f);
        }
    }
    // The open tab's button keeps pulsing; nothing else changes.
    title->titleButtons[1]->onClick.Invoke();
    EXPECT_TRUE(title->chipsContents[1]->activeSelf());
    // Only indexes 0 to 2 exist here, so 7 must be refused without touching the remembered tab.
    title->SwitchTitle(7);
    EXPECT_EQ(title->lastCLickIndex, 1) << "a tab that does not exist changes nothing";
}

struct SaveCase {
    int savedBefore;
    std::size_t savedAfter;
    // First chip name of the oldest wand left, or "mine" when the wand just saved is the only one.
    std::string oldestKept;
};

class WandSaveTest : public WandWorld, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(WandSaveTest, TheBackButtonSavesTheWandKeepingTheNewestTen) {
    const SaveCase& c = GetParam();
    Build();
    std::vector<WandSaveData>& wands = Data()->createdWand;
    wands.clear();
    // Each earlier wand holds one made-up chip name with its number, so the first name tells which
    // wand it is.
    for (int i = 0; i < c.savedBefore; ++i) wands.push_back({{"old" + std::to_string(i)}});
    Tap("stick_c");
    Tap("light_red");
    backBtn->Press(Px(Vector2(backBtn->transform()->position())));
    backBtn->Release(Px(Vector2(backBtn->transform()->position())));
    MyDataInfo stored;
    // Read back from the stored text and not from the live data, so the test fails if the wand is
    // added in memory but never written.
    ASSERT_TRUE(engine::FromJson(engine::Preferences::Get().GetString("data"), stored));
    ASSERT_EQ(stored.createdWand.size(), c.savedAfter);
    const std::string first = stored.createdWand.front().chipNames.front();
    EXPECT_EQ(first == "light_red" ? "mine" : first, c.oldestKept);
    EXPECT_EQ(stored.createdWand.back().chipNames,
              (std::vector<std::string>{"light_red", "stick_c", "frame_a", "stone_a"}));
    // Checks the wands between the first and the last. With 12 before and 10 after, entry i must
    // be old(12 - 10 + 1 + i), so entry 1 is old4 and entry 8 is old11. Writing i + 1 < size
    // avoids subtracting from an unsigned size.
    for (std::size_t i = 1; i + 1 < stored.createdWand.size(); ++i)
        EXPECT_EQ(stored.createdWand[i].chipNames.front(),
                  "old" + std::to_string(c.savedBefore - static_cast<int>(c.savedAfter) + 1 + static_cast<int>(i)));
}

// The cases lie around the limit of ten: 9 plus the new wand just fits, 10 loses old0, and 12,
// already over the limit, loses old0 to old2.
INSTANTIATE_TEST_SUITE_P(Saves, WandSaveTest,
                         ::testing::Values(SaveCase{0, 1, "mine"}, SaveCase{9, 10, "old0"}, SaveCase{10, 10, "old1"},
                                           SaveCase{12, 10, "old3"}));

}  // namespace
