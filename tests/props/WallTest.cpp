/*
 * Drives the drawing wall with mouse strokes, or with a score passed straight to OnRecognized, and
 * checks what it draws and creates. A score above 0.8 makes a copy of the requested object, moves
 * nowIndex on and clears isFin until the object has arrived; the hint picture follows only then.
 * The water's recorded state is set before Build, because the wall reads it when it starts.
 * Further tests cover the drawn lines, the choice of brushes and how the recognizer loads and keys
 * its templates.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/props/WallWorld.h"

using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;

namespace {

class WallTest : public WallWorld {
protected:
    // Counts the logged press events. A press on the wall adds one, while coming back onto it with
    // the button still held adds none.
    static int Clicks() {
        auto names = AnalyticsNames();
        return static_cast<int>(std::count(names.begin(), names.end(), DR_Paint_LineRenderer::kClickEvent));
    }
    // Steps until the wall is ready again; false when it never is.
    bool Settle() {
        // The limit keeps a wall that never gets ready from hanging the test. A wall that is ready
        // already costs no frame.
        for (int i = 0; i < 180; ++i) {
            if (wall->isFin) return true;
            Frame();
        }
        return wall->isFin;
    }
};

// Follows one creation in order: the copy appears at once with scale zero and untouchable, then
// grows, and only when isFin returns does the hint change.
TEST_F(WallTest, ATemplatesOwnStrokeMakesTheRequestAtTheHintWhichGrowsInLandsAndIsTouchableBeforeTheNextShows) {
    // With the water already in use the wall starts at request 1 and skips entry 0.
    SetState(LToolsEnum::HollyWater, LToolStatesEnum::IsUsing);
    Build();
    ASSERT_EQ(wall->nowIndex, 1) << "the water is in the toolbar already";
    EXPECT_EQ(hintSR->sprite(), hints[1]);
    DrawZig();
    ASSERT_EQ(Made(1), 1u) << engine::LogSink::Get().Lines().back().text;
    engine::GameObject* cup = LastMade(1);
    Toys* toy = cup->GetComponent<Toys>();
    EXPECT_EQ(cup->transform()->parent(), LocRoot());
    EXPECT_NEAR(cup->transform()->position().x, 2, 1e-4);
    EXPECT_NEAR(cup->transform()->position().y, 3, 1e-4);
    EXPECT_FLOAT_EQ(cup->transform()->position().z, -2.51f);
    EXPECT_EQ(cup->transform()->localScale(), (Vector3{0, 0, 0}));
    EXPECT_FALSE(toy->canTouch);
    EXPECT_FALSE(wall->isFin);
    // The index moves on as soon as the copy is made, so until isFin returns it is one ahead of
    // the picture shown.
    EXPECT_EQ(wall->nowIndex, 2);
    EXPECT_EQ(hintSR->sprite(), hints[1]) << "the hint waits for the object";

    Seconds(0.45f);
    EXPECT_LT(cup->transform()->localScale().x, 0.01f) << "growing starts after 0.5 s";
    for (int i = 0; i < 120 && !wall->isFin; ++i) {
        Frame();
        // Asked again after the frame, since that frame may finish the creation and change the
        // hint.
        if (!wall->isFin) {
            EXPECT_EQ(hintSR->sprite(), hints[1]);
        }
    }
    ASSERT_TRUE(wall->isFin);
    EXPECT_TRUE(toy->canTouch) << "touchable by the time the next request shows";
    EXPECT_EQ(hintSR->sprite(), hints[2]);
    EXPECT_FLOAT_EQ(cup->transform()->localScale().x, 1);
    // Time for the fall from the hint at y 3 to the shelf at y -2.
    Seconds(2);
    EXPECT_EQ(toy->parentVessel.Get(), shelf.Get()) << "it dropped into the shelf below the hint";
}

// The water differs from the other objects: it comes down to the height of its template, and a tap
// on it changes the tool's record.
TEST_F(WallTest, TheMadeWaterBouncesToItsTemplatesHeightAndCollectingItWritesTheRecord) {
    Bar();
    Build();
    ASSERT_EQ(wall->nowIndex, 0);
    DrawZig();
    ASSERT_EQ(Made(0), 1u);
    // This flag is separate from the record, which stays at ToUse until the tap. It keeps the
    // water from being requested a second time while it lies uncollected.
    EXPECT_TRUE(wall->isUnlockWater) << "set as the water is made";
    engine::GameObject* water = LastMade(0);
    auto* item = water->GetComponent<ToyCollectInScene>();
    Seconds(1.05f);
    EXPECT_FALSE(wall->isFin) << "still bouncing";
    EXPECT_FALSE(item->canTouch);
    ASSERT_TRUE(Settle());
    EXPECT_NEAR(water->transform()->position().y, -1, 1e-4) << "the template's own height";
    EXPECT_TRUE(item->canTouch);
    EXPECT_EQ(wall->nowIndex, 1);
    EXPECT_EQ(State(LToolsEnum::HollyWater), LToolStatesEnum::ToUse) << "made, not yet collected";
    // Taken right before the tap, so that only the tap's own write is counted. The tap goes to the
    // hint's x and the template's y, where the water came to rest.
    const int writes = PrefWrites();
    Touch(0, TouchPhase::Began, Px(2, -1));
    Touch(0, TouchPhase::Ended, Px(2, -1));
    EXPECT_EQ(State(LToolsEnum::HollyWater), LToolStatesEnum::IsUsing);
    EXPECT_EQ(PrefWrites(), writes + 1);
}

// The cases share one wall and run in order. The last one makes one object itself, so it has to
// stay last: it moves the request from 0 to 1.
TEST_F(WallTest, LiftsThatMustCreateNothing) {
    Build();
    struct Case {
        const char* what;
        std::function<void()> act;
    } cases[] = {
        {"a press without movement", [&] {
             Mouse({0, 0}, true);
             Mouse({0, 0}, false);
         }},
        {"the score at the threshold itself", [&] { wall->OnRecognized(0.8f); }},
        {"a name without a template", [&] {
             // The Z is still drawn well, but the request now names a template the recognizer
             // lacks. The name is put back afterwards for the case that follows.
             wall->stuffNames[0] = "nothing";
             DrawZig();
             wall->stuffNames[0] = "zig";
             demo->ClearClick();
         }},
        {"a lift while creating", [&] {
             // Just above the threshold, so this creates the water and leaves the wall busy. The Z
             // drawn next would match request 1, yet must make nothing.
             wall->OnRecognized(0.81f);
             ASSERT_EQ(Made(0), 1u);
             DrawZig();
             EXPECT_EQ(Made(1), 0u);
             ASSERT_TRUE(Settle());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t before = Made(0) + Made(1);
        const int index = wall->nowIndex;
        // For this case one new object and one step of the index are expected, both from its own
        // first call.
        const bool creating = std::string(c.what) == "a lift while creating";
        c.act();
        EXPECT_EQ(Made(0) + Made(1), before + (creating ? 1 : 0));
        EXPECT_EQ(wall->nowIndex, creating ? index + 1 : index);
    }
}

// After entry 3 the index wraps round, and entry 0 is passed over once the water has been made: 0,
// 1, 2, 3, 1. With the water in use or used up, the round starts at 1.
TEST_F(WallTest, SuccessesCycleTheRequestsSkippingTheWaterOnceItExists) {
    struct Case {
        LToolStatesEnum water;
        std::vector<int> requests;
    } cases[] = {
        {LToolStatesEnum::ToUse, {0, 1, 2, 3, 1, 2, 3, 1}},
        {LToolStatesEnum::Hide, {0, 1, 2, 3, 1}},
        {LToolStatesEnum::IsUsing, {1, 2, 3, 1, 2}},
        {LToolStatesEnum::WasUsed, {1, 2, 3, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::EnumName(c.water)));
        // Must come before Build, which starts a new wall that reads this state.
        SetState(LToolsEnum::HollyWater, c.water);
        Build();
        std::vector<int> seen;
        for (std::size_t i = 0; i < c.requests.size(); ++i) {
            // Noted before the success below, which moves the index on.
            seen.push_back(wall->nowIndex);
            EXPECT_EQ(hintSR->sprite(), hints[static_cast<std::size_t>(wall->nowIndex)]);
            wall->OnRecognized(0.81f);
            ASSERT_TRUE(Settle());
        }
        EXPECT_EQ(seen, c.requests);
        // Every case builds a new wall under the same root, so this one is switched off first.
        wall->gameObject()->SetActive(false);
        LocRoot()->gameObject()->transform()->Find("Shelf")->gameObject()->SetActive(false);
    }
}

// A line and a stroke are different things here: leaving the wall ends the line, but the stroke
// number holds until the next press.
TEST_F(WallTest, StrokesLeaveAndReenterTheWallAndTinyStepsAddNothing) {
    Build();
    wall->brushSize = 0.3f;
    wall->choosedColor = engine::Color(1, 0, 0, 1);
    Mouse({0, 0}, true);
    ASSERT_EQ(Lines(), 1);
    EXPECT_EQ(demo->strokeId, 0);
    EXPECT_TRUE(demo->points.empty()) << "the press adds no recognizer point";
    Mouse({0.5f, 0}, true);
    Mouse({1, 0}, true);
    EXPECT_EQ(demo->points.size(), 2u);
    // The press and two moves give the line three points, while the recognizer gets only the two
    // moves.
    EXPECT_EQ(Line(0)->positionCount(), 3);

    // The wall is 8 units wide about the origin, so it ends at x = 4.
    Mouse({5, 0}, true);  // off the wall
    EXPECT_TRUE(wall->paintPos.empty());
    EXPECT_FALSE(wall->ren);
    EXPECT_EQ(Line(0)->positionCount(), 3) << "the line ends and stays";
    Mouse({1, 0.5f}, true);  // back on it
    ASSERT_EQ(Lines(), 2);
    EXPECT_EQ(demo->points.size(), 2u) << "the first sample of the new line is not given to the recognizer";
    EXPECT_EQ(Line(1)->positionCount(), 1);
    // These samples lie 0.005 and 0.01 from the line's only point at x = 1; the next one, at 1.03,
    // is 0.03 away and counts.
    Mouse({1.005f, 0.5f}, true);
    Mouse({1.01f, 0.5f}, true);
    EXPECT_EQ(Line(1)->positionCount(), 1) << "0.01 or less from the last point adds nothing";
    EXPECT_EQ(demo->points.size(), 2u);
    Mouse({1.03f, 0.5f}, true);
    EXPECT_EQ(Line(1)->positionCount(), 2);
    ASSERT_EQ(demo->points.size(), 3u);
    // The points come from two lines but belong to one press, so they share number 0.
    for (const auto& p : demo->points) EXPECT_EQ(p.strokeId, 0) << "one stroke";
    // The recognizer works in pixels, 100 to a unit about the screen centre (960, 540): 1.03 gives
    // 960 + 103 and 0.5 gives 540 + 50.
    EXPECT_NEAR(demo->points.back().x, 960 + 103, 1e-3);
    EXPECT_NEAR(demo->points.back().y, -(540 + 50), 1e-3) << "screen y negated";
    Mouse({1.03f, 0.5f}, false);

    // The order rises with each line, so a later line is drawn over an earlier one.
    EXPECT_EQ(Line(0)->sortingOrder, 1);
    EXPECT_EQ(Line(1)->sortingOrder, 2);
    EXPECT_FLOAT_EQ(Line(1)->startWidth, 0.3f);
    EXPECT_EQ(Line(1)->endColor, engine::Color(1, 0, 0, 1));
    EXPECT_EQ(Line(1)->numCapVertices, 2);

    Mouse({-1, 0}, true);
    Mouse({-1, 0}, false);
    EXPECT_EQ(demo->strokeId, 1) << "each press is a new stroke";
    // Two presses, although three lines were begun: the return onto the wall was part of the first
    // press.
    EXPECT_EQ(Clicks(), 2);
}

TEST_F(WallTest, ASuccessKeepsTheDrawingInTheCloudAndCleaningForgetsItAll) {
    engine::GameObject* sticker = Obj("Sticker", LocRoot()->gameObject());
    Build();
    // Objects listed in defObj are switched off by the cleaning and dropped from the list.
    wall->defObj = {sticker};
    DrawZig();
    ASSERT_EQ(Made(0), 1u);
    const std::size_t kept = demo->points.size();
    // The Z has 61 samples 5 pixels or more apart, which is at least 0.05 units and above the 0.01
    // limit. The first repeats the place of the press, so about 60 are kept.
    EXPECT_GT(kept, 50u) << "the drawing stays part of the next comparison";
    ASSERT_TRUE(Settle());
    wall->CleanAllLine();
    Frame();
    EXPECT_EQ(Lines(), 0);
    EXPECT_TRUE(demo->points.empty());
    // One below the first stroke number, so the next press counts up to 0 again.
    EXPECT_EQ(demo->strokeId, -1);
    EXPECT_FALSE(sticker->activeSelf());
    EXPECT_TRUE(wall->defObj.empty());
    DrawZig();
    EXPECT_EQ(Made(1), 1u) << "a fresh drawing after the clearing";
}

// At most one brush is chosen at a time: choosing another puts the first one back, and clicking
// the chosen one again leaves none and turns drawing off.
TEST_F(WallTest, ChoosingBrushesSetsTheLinesAndClickingTheChosenOneStopsDrawing) {
    Build(true);
    struct Spec {
        const char* name;
        float x, size;
        engine::Color color;
    } specs[] = {{"Red", -3, 0.2f, {1, 0, 0, 1}}, {"Blue", -1, 0.4f, {0, 0, 1, 1}}};
    std::vector<DR_Brush_Line*> brushes;
    for (const Spec& s : specs) {
        engine::GameObject* o = Obj(s.name, box->gameObject());
        // At y = 4 the brushes lie above the wall, whose top edge is at y = 2, so clicking them
        // cannot draw on it.
        o->transform()->SetPosition({s.x, 4, 0});
        o->AddComponent<engine::BoxCollider2D>()->size = {1, 0.5f};
        auto* b = o->AddComponent<DR_Brush_Line>();
        b->myPainter = box;
        b->brushSize = s.size;
        b->color = s.color;
        brushes.push_back(b);
    }
    // The brushes only know their painter; by the end of this frame they have entered themselves
    // in its list.
    Frame();
    ASSERT_EQ(box->brushes.size(), 2u);
    EXPECT_EQ(box->Paint(), wall.Get());
    auto click = [&](float x) {
        Mouse({x, 4}, true);
        Mouse({x, 4}, false);
    };

    click(-3);
    EXPECT_TRUE(brushes[0]->isChoosed);
    EXPECT_TRUE(wall->canDraw);
    EXPECT_FLOAT_EQ(wall->brushSize, 0.2f);
    EXPECT_EQ(wall->choosedColor, engine::Color(1, 0, 0, 1));
    // Choosing lifts the brush by 0.2 at once. From there it swings up to 4.3 and back to 4.2,
    // about 0.7 s each way.
    EXPECT_NEAR(brushes[0]->transform()->localPosition().y, 4.2f, 1e-3);
    Seconds(0.7f);
    EXPECT_NEAR(brushes[0]->transform()->localPosition().y, 4.3f, 0.01f);
    Seconds(0.7f);
    EXPECT_NEAR(brushes[0]->transform()->localPosition().y, 4.2f, 0.01f) << "yoyo";

    click(-1);
    EXPECT_FALSE(brushes[0]->isChoosed);
    EXPECT_EQ(brushes[0]->transform()->localPosition(), (Vector3{-3, 4, 0})) << "back at its place";
    EXPECT_TRUE(brushes[1]->isChoosed);
    EXPECT_FLOAT_EQ(wall->brushSize, 0.4f);

    click(-1);
    EXPECT_FALSE(brushes[1]->isChoosed);
    EXPECT_FALSE(wall->canDraw);
    // A swing still running would have moved the brush by now.
    Seconds(1);
    EXPECT_EQ(brushes[1]->transform()->localPosition(), (Vector3{-1, 4, 0})) << "the bob stopped";
    // Earlier events are dropped, so the count below covers only the press made with drawing off.
    engine::Trace::Get().Clear();
    Mouse({0, 0}, true);
    Mouse({1, 0}, true);
    Mouse({1, 0}, false);
    EXPECT_EQ(Clicks(), 0) << "a press logs nothing while drawing is off";
    EXPECT_EQ(Lines(), 0);
    EXPECT_TRUE(demo->points.empty());
}

using WallTemplatesTest = WallWorld;

// The bundled folder and the persistent folder each hold good and bad files. The good ones must
// load whatever happens to the others.
TEST_F(WallTemplatesTest, BundledTemplatesAreKeyedUpToTheirFirstDashAndBadPersistentFilesAreSkipped) {
    const std::string good = "<Gesture Name=\"%\"><Stroke><Point X=\"0\" Y=\"0\"/><Point X=\"1\" Y=\"1\"/></Stroke></Gesture>";
    // Puts a name in place of the "%" in the template text. The name inside the file differs from
    // the file name, so the test can tell which of the two makes the key.
    auto named = [&](const std::string& n) {
        std::string s = good;
        return s.replace(s.find('%'), 1, n);
    };
    auto write = [](const std::filesystem::path& p, const std::string& text) {
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    };
    write(dir / "Resources/GestureSet/cup-1.xml", named("cup one"));
    // Has the same key as the file above, "cup", so only one of the two can be kept.
    write(dir / "Resources/GestureSet/cup-2.xml", named("cup two"));
    write(dir / "Resources/GestureSet/hat.xml", named("hat"));
    write(dir / "Resources/GestureSet/broken.xml", "<Gesture Name=\"b\"><Stroke>");
    const std::filesystem::path persist = dir / "persist";
    write(persist / "heart.xml", named("heart"));
    write(persist / "open.xml", "<Gesture Name=\"o\"><Stroke><Point X=\"0\"");
    // 2u << 20 is 2,097,152 spaces inside a closed element, so here the XML itself is well formed.
    write(persist / "big.xml", "<Gesture Name=\"big\">" + std::string(2u << 20, ' ') + "</Gesture>");
    write(persist / "entity.xml",
          "<!DOCTYPE g [<!ENTITY a \"aaaaaaaaaa\">]><Gesture Name=\"&a;\"><Stroke><Point X=\"0\" Y=\"0\"/>"
          "<Point X=\"1\" Y=\"1\"/></Stroke></Gesture>");
    // This file and the text file below hold good templates, yet neither is expected among the
    // keys: subfolders and other extensions are passed over.
    write(persist / "sub" / "deep.xml", named("deep"));
    write(persist / "notes.txt", named("txt"));
    // Set before the recognizer is created, because it reads the folder when it starts.
    engine::AppPaths::Get().SetPersistentDataPath(persist.string());

    engine::GameObject* o = Obj("Recognizer", LocRoot()->gameObject());
    Demo1* d = o->AddComponent<Demo1>();
    Frame();
    std::vector<std::string> keys;
    for (const auto& [k, t] : d->trainingSet) keys.push_back(k);
    const std::string heart = (persist / "heart.xml").string();
    // Persistent files are keyed by their full path, and a dash in a folder name would cut that
    // key short too. So the expected key is computed with KeyOf, and the list is sorted to match
    // the order of the set.
    std::vector<std::string> expected{"cup", "hat", Demo1::KeyOf(heart)};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(d->trainingSet["cup"].name, "cup one") << "the first read of a key stays";
    for (const char* bad : {"broken", "open.xml", "big.xml", "entity.xml"})
        EXPECT_TRUE(Logged(bad, engine::LogLevel::Error)) << bad << " is skipped with a log line";
}

// Without a dash the whole name is the key, and a leading dash leaves it empty. The cut ignores
// path separators, so "/data/app-1/x.xml" loses its file name as well.
TEST(Demo1Keys, AKeyEndsAtTheFirstDash) {
    struct Case {
        const char* name;
        const char* key;
    } cases[] = {{"cup-1", "cup"}, {"cup", "cup"}, {"a-b-c", "a"}, {"-x", ""}, {"/data/app-1/x.xml", "/data/app"}};
    for (const Case& c : cases) EXPECT_EQ(Demo1::KeyOf(c.name), c.key) << c.name;
}

}  // namespace
