// The character tray over a game scene built in code: the tray template is
// created by the scene state under the main camera, and the row takes plain
// Goods children with rects of chosen widths.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "characters/BanShi.h"
#include "characters/Registration.h"
#include "engine/input/InputFeed.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "play/MoveCam.h"
#include "tests/play/PlayWorld.h"

using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kDt = 1.0f / 60;
// The panel's y in the tray template; the two heights below derive from it. Open is 223 above,
// -653 + 223 = -430, and parked is 2000 below, -2653. If the template's Panel position changes,
// this must change with it.
constexpr float kPanelY = -653;
constexpr float kOpenY = kPanelY + 223;
constexpr float kParkedY = kPanelY - 2000;

// The tray's parts as the bundled template has them, with an empty row.
const char* kTray = R"({
  "name": "RenBanshiCanvas",
  "rect": { "size": [1920, 1080] },
  "components": [
    { "type": "Canvas", "f": { "renderMode": "ScreenSpaceCamera", "planeDistance": 5 } },
    { "type": "BanShi" }
  ],
  "children": [
    { "name": "Open_Btn", "rect": { "pos": [-860, -440], "size": [160, 160] },
      "components": [ { "type": "Image" }, { "type": "Button" } ] },
    { "name": "Panel", "rect": { "pos": [0, -653], "size": [1920, 220] },
      "children": [
        { "name": "Ban", "rect": { "size": [1920, 220] },
          "components": [ { "type": "BoxCollider", "f": { "size": [1920, 220, 0.1] } } ],
          "children": [
            { "name": "RenWu", "rect": { "size": [1600, 220] },
              "components": [ { "type": "ScrollRect", "f": { "content": { "ref": "row" }, "vertical": false } } ],
              "children": [
                { "id": "row", "name": "ScrollRange", "t": { "s": [100, 100, 1] }, "rect": { "size": [5, 2] },
                  "components": [ { "type": "FitScroll" }, { "type": "BoxCollider", "f": { "size": [16, 2, 1] } } ] }
              ] }
          ] },
        { "name": "Close_Btn", "rect": { "pos": [880, 80], "size": [120, 120] },
          "components": [ { "type": "Image" }, { "type": "Button" } ] }
      ] }
  ]
})";

// Boots the play world with the tray template and records the names of characters that enter and
// leave the row through the tray's two events. Tests drive the tray by its own calls, its buttons
// or touches, and advance time frame by frame.
class BanShiTest : public PlayWorld {
protected:
    std::vector<std::string> entered, left;
    // A member rather than a direct use of kTray, so that a derived fixture can put another
    // template in place before SetUp registers it.
    std::string trayTemplate = kTray;

    void SetUp() override {
        PlayWorld::SetUp();
        RegisterCharacters();
        // Clips and template have to be registered before Boot, because the tray already exists
        // when Boot returns.
        assets->Clip("Sounds/openBanshi", 0.5);
        assets->Clip("Sounds/closeBanshi", 0.5);
        Template("Banshi/RenBanshiCanvas", trayTemplate);
        Boot();
        ASSERT_NE(Tray(), nullptr);
        engine::GameObject* refObj = Obj("ReferenceCamera");
        auto* ref = refObj->AddComponent<engine::Camera>();
        ref->orthographicSize = 5.4f;
        refObj->transform()->SetPosition({0, 0, -10});
        Global()->referenceCamera = ref;
        MoveCam::Instance();
        Tray()->onCharacterInBanshi.AddListener("t", [this](Goods* g) { entered.push_back(g->gameObject()->name()); });
        Tray()->onCharacterOutBanshi.AddListener("t", [this](Goods* g) { left.push_back(g->gameObject()->name()); });
        // Start every case from a closed tray in a location that does not hide it.
        Tray()->ShowHideBanshi(true);
        Step(2);
        // Forgets the sounds of the setup, so Played counts only what the test itself causes.
        engine::Trace::Get().Clear();
    }

    BanShi* Tray() { return BanShi::LiveInstance(); }
    FitScroll* Row() { return Tray()->GetFitScroll(); }
    float PanelY() { return Tray()->Panel()->localPosition().y; }
    bool OpenShown() { return Tray()->open_Btn->gameObject()->activeSelf(); }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) e.Step(kDt);
    }
    // Rounds to the nearest whole frame; plain truncation could lose one to float error. 0.3 s is
    // 18 frames and 0.17 s is 10.
    void StepSeconds(float s) { Step(static_cast<int>(s / kDt + 0.5f)); }

    static int Played(const std::string& clip) {
        int n = 0;
        for (const auto& r : engine::Trace::Get().OfKind("sound"))
            if (r.value("op", "") == "play" && r.value("clip", "") == clip) ++n;
        return n;
    }

    // A character of layout width w placed into the row as a drop right of
    // the last one puts it: half the neighbour's width plus s to its right.
    Goods* DropRight(const std::string& name, float w) {
        engine::Transform* row = Row()->transform();
        float x = 0;
        // Searches from the end and skips children without Goods, so the nearest character on the
        // right edge is found. In an empty row x stays 0.
        for (int i = row->childCount() - 1; i >= 0; --i)
            if (Goods* last = row->GetChild(i)->gameObject()->GetComponent<Goods>()) {
                // Reads endPos, the slot the neighbour is heading for, since its drawn position
                // may still be sliding. A neighbour of width 1 at 0 with a gap of 0.1 gives x =
                // 0.5 + 0.1 = 0.6.
                x = last->endPos.x + Row()->LayoutWidth(last->transform()) / 2 + Tray()->characterSpacingInBanshi;
                break;
            }
        engine::GameObject* o = Obj(name, row->gameObject());
        o->transform()->EnsureRect();
        engine::RectTransform::SetSizeDelta(o->transform(), {w, 1.5f});
        engine::RectTransform::SetAnchoredPosition(o->transform(), {x, 0.3f});
        Goods* g = o->AddComponent<Goods>();
        // endPos has to be set before AddCharacter: the layout works with slots, while the
        // anchored position only says where the character is drawn now.
        g->endPos = {x, Row()->defaultLocalY};
        Row()->AddCharacter(g);
        return g;
    }
    Goods* Child(const std::string& name) {
        engine::Transform* t = Row()->transform()->Find(name);
        return t ? t->gameObject()->GetComponent<Goods>() : nullptr;
    }
    static float AnchoredX(Goods* g) { return g->transform()->rect()->anchoredPosition.x; }

    // One frame with finger 0 at a world point.
    void Touch(engine::TouchPhase phase, Vector3 world) {
        // The input feed takes screen points, so the world point goes through the main camera
        // first. The touch is queued before the step that handles it.
        Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(cam.Get(), world);
        engine::InputFeed::Get().touches.push_back({0, phase, screen, {}});
        e.Step(kDt);
    }
    void PressRow() { Touch(engine::TouchPhase::Began, Row()->transform()->position()); }
    void ReleaseRow() { Touch(engine::TouchPhase::Ended, Row()->transform()->position()); }
};

// One layout expectation: slots are the resting x values from left to right around the row's
// centre, and rowWidth is the width the row must take.
struct LayoutCase {
    const char* name;
    std::vector<float> widths;
    bool sizesCount;
    std::vector<float> slots;
    float rowWidth;
};

TEST_F(BanShiTest, CharactersDroppedOnTheRightSitApartByTheirHalfWidthsPlusTwoGaps) {
    // Neighbours stand half of each width plus two gaps of 0.1 apart. For 1, 2, 0.5 that is 0.5 +
    // 1 + 0.2 = 1.7 and 1 + 0.25 + 0.2 = 1.45, centred by the outer edges at -1.95 and 1.95, so
    // the slots are -1.45, 0.25 and 1.7. When sizes are not counted, only the 0.2 remains between
    // neighbours.
    const LayoutCase cases[] = {
        {"two of width 1", {1, 1}, true, {-0.6f, 0.6f}, 2.6f},
        {"three of width 1", {1, 1, 1}, true, {-1.2f, 0, 1.2f}, 3.8f},
        {"mixed widths", {1, 2, 0.5f}, true, {-1.45f, 0.25f, 1.7f}, 4.3f},
        {"widths not counted", {1, 1, 1}, false, {-0.2f, 0, 0.2f}, 1.0f},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        Tray()->isSizeDeltaDis = c.sizesCount;
        std::vector<Goods*> row;
        for (std::size_t i = 0; i < c.widths.size(); ++i) row.push_back(DropRight("C" + std::to_string(i), c.widths[i]));
        // Checked before any frame has run: the row takes its new width at once, and only the
        // characters slide.
        EXPECT_NEAR(Row()->rect.x, c.rowWidth, 1e-4);
        EXPECT_NEAR(engine::RectTransform::Width(Row()->transform()), c.rowWidth, 1e-4);
        Step(2);
        // Neighbours are still sliding to their new slots.
        EXPECT_GT(std::abs(AnchoredX(row[0]) - c.slots[0]), 0.01f);
        StepSeconds(0.3f);
        for (std::size_t i = 0; i < row.size(); ++i) {
            EXPECT_NEAR(row[i]->endPos.x, c.slots[i], 1e-4) << i;
            EXPECT_NEAR(row[i]->endPos.y, Row()->defaultLocalY, 1e-6) << i;
            EXPECT_NEAR(AnchoredX(row[i]), c.slots[i], 1e-4) << i;
            EXPECT_NEAR(row[i]->transform()->localPosition().y, Row()->defaultLocalY, 1e-6) << i;
        }
        EXPECT_EQ(entered.size(), c.widths.size());
        for (Goods* g : row) engine::object::Destroy(g->gameObject());
        entered.clear();
        // Gives the destroyed characters a frame to go, so that the next case starts with an empty
        // row.
        Step(1);
    }
}

TEST_F(BanShiTest, RemovingTheMiddleCharacterClosesItsGapFromBothSidesIn03Seconds) {
    // A character calls the row before it leaves it; the row's width must
    // not count it either way.
    const struct {
        float middle;
        bool detachFirst;
    } cases[] = {{1.0f, true}, {2.0f, true}, {2.0f, false}};
    for (const auto& k : cases) {
        const float middle = k.middle;
        SCOPED_TRACE(testing::Message() << middle << (k.detachFirst ? " detached first" : " still in the row"));
        Goods* a = DropRight("A", 1);
        Goods* b = DropRight("B", middle);
        Goods* c = DropRight("C", 1);
        StepSeconds(0.4f);
        const float ax = a->endPos.x, cx = c->endPos.x;
        // Half of the freed width plus one gap, for each side. With a middle of width 2 the outer
        // two go from -1.7 and 1.7 to -0.6 and 0.6, a shift of 1.1 = 2 / 2 + 0.1.
        const float shift = middle / 2 + 0.1f;
        if (k.detachFirst) b->transform()->SetParent(nullptr, true);
        Row()->RemoveCharacter(b);
        if (!k.detachFirst) b->transform()->SetParent(nullptr, true);
        EXPECT_EQ(left, std::vector<std::string>{"B"});
        EXPECT_NEAR(a->endPos.x, ax + shift, 1e-4);
        EXPECT_NEAR(c->endPos.x, cx - shift, 1e-4);
        // Two widths of 1 plus 0.2 for each of three spaces, the one between them and one at
        // either end. Counting the leaving character would make it wider.
        EXPECT_NEAR(Row()->rect.x, 2 + 0.6f, 1e-4);
        // 9 frames, half of the 0.3 s slide, so the character must be strictly between its old and
        // new place. The 10 frames that follow pass the end at 18.
        StepSeconds(0.15f);
        EXPECT_GT(AnchoredX(a), ax + 0.01f);
        EXPECT_LT(AnchoredX(a), ax + shift - 0.01f);
        StepSeconds(0.17f);
        EXPECT_NEAR(AnchoredX(a), ax + shift, 1e-4);
        EXPECT_NEAR(AnchoredX(c), cx - shift, 1e-4);
        EXPECT_NEAR(AnchoredX(c) - AnchoredX(a), 1.2f, 1e-4);
        for (Goods* g : {a, b, c}) engine::object::Destroy(g->gameObject());
        left.clear();
        Step(1);
    }
}

TEST_F(BanShiTest, EnteringALocationOpensTheTrayTwoFramesLaterAndItClosesItself10SecondsAfter) {
    Enter(SceneNameType::Dungeon);
    Step(1);
    EXPECT_FALSE(Tray()->isBanShiOpen);
    EXPECT_NEAR(PanelY(), kParkedY, 1e-3);
    Step(1);
    EXPECT_TRUE(Tray()->isBanShiOpen);
    EXPECT_NEAR(PanelY(), kOpenY, 1e-3);
    EXPECT_FALSE(OpenShown());
    EXPECT_EQ(Played("openBanshi"), 1);
    // Just short of the 10 s limit, counted from the frame in which the tray opened.
    StepSeconds(9.9f);
    EXPECT_TRUE(Tray()->isBanShiOpen);
    EXPECT_NEAR(PanelY(), kOpenY, 1e-3);
    // After 10 s the panel slides down in 0.5 s after 0.1 s, then parks.
    StepSeconds(0.3f);
    // 10.2 s after opening, inside the slide. The tray counts as open until the slide ends, but
    // its close button is already locked so that a press cannot start a second close.
    EXPECT_TRUE(Tray()->isBanShiOpen);
    EXPECT_LT(PanelY(), kOpenY - 1);
    EXPECT_FALSE(Tray()->close_Btn->interactable);
    // Now at 10.7 s, past the end of the slide at 10 + 0.1 + 0.5 = 10.6 s.
    StepSeconds(0.5f);
    EXPECT_FALSE(Tray()->isBanShiOpen);
    EXPECT_NEAR(PanelY(), kParkedY, 1e-3);
    EXPECT_TRUE(OpenShown());
    EXPECT_TRUE(Tray()->close_Btn->interactable);
    EXPECT_TRUE(Tray()->close_Btn->enabled());
    // The tray closed by itself, and that is silent; the close button is what plays this clip.
    EXPECT_EQ(Played("closeBanshi"), 0);
}

TEST_F(BanShiTest, EachPressAndReleaseOnTheRowPushesTheAutoCloseOn) {
    Enter(SceneNameType::DragonDen);
    Step(2);
    ASSERT_TRUE(Tray()->isBanShiOpen);
    // Counted from the open, the press comes at 6 s and the release at 9 s. A timer left from the
    // open would fire at 10 s and one left from the press at 16 s, both before the check at 18.8
    // s.
    StepSeconds(6);
    PressRow();
    StepSeconds(3);
    ReleaseRow();
    // 10 s from the release, not from the open or the press.
    StepSeconds(9.8f);
    EXPECT_TRUE(Tray()->isBanShiOpen);
    EXPECT_NEAR(PanelY(), kOpenY, 1e-3);
    // 10.7 s after the release, which covers the limit, the 0.1 s delay and the 0.5 s slide.
    StepSeconds(0.9f);
    EXPECT_FALSE(Tray()->isBanShiOpen);
}

TEST_F(BanShiTest, ALocationOnTheHideListKeepsTheTrayClosedAndItsOpenButtonHidden) {
    Goods* a = DropRight("A", 1);
    Global()->hideBanshiScenes = {SceneNameType::ElvesHole};
    // Opened first, so that entering has an open tray to close and not just one to leave alone.
    Tray()->OpenBanshi(0);
    Enter(SceneNameType::ElvesHole);
    // Closed at once, not after a slide.
    EXPECT_FALSE(Tray()->isBanShiOpen);
    EXPECT_NEAR(PanelY(), kParkedY, 1e-3);
    // Longer than the two frames of the delayed opening and the 10 s of the automatic close, so
    // neither may bring the tray or its open button back.
    StepSeconds(11);
    EXPECT_FALSE(Tray()->isBanShiOpen);
    EXPECT_FALSE(OpenShown());
    EXPECT_EQ(a->transform()->parent(), Row()->transform());
    // The next location that does not hide it shows it again.
    Enter(SceneNameType::DragonDen);
    Step(2);
    EXPECT_TRUE(Tray()->isBanShiOpen);
}

TEST_F(BanShiTest, TheCloseButtonDuringTheOpeningSlideClosesFromWhereThePanelIs) {
    Tray()->open_Btn->Press();
    EXPECT_TRUE(Tray()->isBanShiOpen);
    StepSeconds(0.2f);
    const float midway = PanelY();
    // Makes sure the press below really lands in the middle of the slide; at either end the test
    // would prove nothing.
    ASSERT_GT(midway, kPanelY + 1);
    ASSERT_LT(midway, kOpenY - 1);
    Tray()->close_Btn->Press();
    EXPECT_EQ(Played("closeBanshi"), 1);
    float highest = midway;
    // 30 frames are 0.5 s, less than the 0.1 s delay plus the 0.5 s slide, so the tray still
    // counts as open afterwards. If the opening slide kept running beside the closing one, the
    // panel would rise above midway here.
    for (int i = 0; i < 30; ++i) {
        Step(1);
        highest = std::max(highest, PanelY());
        if (Tray()->isBanShiOpen) {
            EXPECT_FALSE(OpenShown()) << i;
        }
    }
    EXPECT_LE(highest, midway + 1e-3);
    EXPECT_TRUE(Tray()->isBanShiOpen);
    StepSeconds(0.5f);
    EXPECT_FALSE(Tray()->isBanShiOpen);
    EXPECT_NEAR(PanelY(), kParkedY, 1e-3);
    EXPECT_TRUE(OpenShown());
}

TEST_F(BanShiTest, OpeningDuringTheClosingSlideOpensFullyWithAUsableCloseButton) {
    Tray()->OpenBanshi(0);
    Step(1);
    Tray()->close_Btn->Press();
    // Inside the closing slide, which runs from 0.1 s to 0.6 s after the press.
    StepSeconds(0.3f);
    ASSERT_FALSE(Tray()->close_Btn->interactable);
    // Opening has to cancel the end of the running close as well as its movement. Otherwise that
    // end would park the panel again or leave the close button locked.
    Tray()->OpenBanshi(0.5f);
    StepSeconds(1);
    EXPECT_TRUE(Tray()->isBanShiOpen);
    EXPECT_NEAR(PanelY(), kOpenY, 1e-3);
    EXPECT_TRUE(Tray()->close_Btn->IsInteractable());
    Tray()->close_Btn->Press();
    StepSeconds(0.7f);
    EXPECT_FALSE(Tray()->isBanShiOpen);
    EXPECT_NEAR(PanelY(), kParkedY, 1e-3);
}

TEST_F(BanShiTest, AShorterCloseReplacesALongerOneAndThePanelStaysParked) {
    Tray()->OpenBanshi(0);
    Step(1);
    // Arguments are the slide time and the delay before it: this close would end after 0.6 s. The
    // second one starts at 0.2 s and ends at 0.4 s, so the tray must be closed at 0.45 s.
    Tray()->CloseBanShi(0.5f, 0.1f);
    StepSeconds(0.2f);
    Tray()->CloseBanShi(0.2f, 0);
    StepSeconds(0.25f);
    ASSERT_FALSE(Tray()->isBanShiOpen);
    // Past the end of the first slide too: nothing brings the panel back into view.
    for (int i = 0; i < 60; ++i) {
        Step(1);
        ASSERT_NEAR(PanelY(), kParkedY, 1e-3) << i;
    }
    EXPECT_FALSE(Tray()->isBanShiOpen);
    EXPECT_TRUE(OpenShown());
}

TEST_F(BanShiTest, ClosingAClosedTrayChangesNothing) {
    ASSERT_FALSE(Tray()->isBanShiOpen);
    const Vector3 camBefore = CamPos();
    Tray()->CloseBanShi(0.5f, 0.1f);
    Tray()->CloseBanshi_Coro();
    // Even the camera move that goes with a closing tray must not start.
    EXPECT_FALSE(Global()->camMoveYTween.IsActive());
    EXPECT_TRUE(Tray()->close_Btn->interactable);
    EXPECT_TRUE(Tray()->close_Btn->enabled());
    // Longer than the automatic close, which shows that the calls above armed no timer.
    StepSeconds(11);
    EXPECT_FALSE(Tray()->isBanShiOpen);
    EXPECT_NEAR(PanelY(), kParkedY, 1e-3);
    EXPECT_EQ(CamPos(), camBefore);
    EXPECT_TRUE(engine::Trace::Get().OfKind("sound").empty());
}

TEST_F(BanShiTest, LeavingALocationClosesTheTrayAtOnceAndFreesTheRowsScrolling) {
    Tray()->OpenBanshi(0.5f);
    Step(3);
    // The state a drag out of the row can leave behind; closing has to undo it, or the row could
    // not be scrolled in the next location.
    Tray()->RenWu()->SetEnabled(false);
    // Leaves the location. The checks follow without a step, so the close must be complete when
    // this call returns.
    MyEvent::Instance()->_GetMyData();
    EXPECT_FALSE(Tray()->isBanShiOpen);
    EXPECT_NEAR(PanelY(), kParkedY, 1e-3);
    EXPECT_TRUE(Tray()->RenWu()->enabled());
    // Beyond the 0.5 s of the interrupted opening slide, which must not lift the panel out of its
    // parked place again.
    StepSeconds(0.6f);
    EXPECT_NEAR(PanelY(), kParkedY, 1e-3);
}

// Whether the camera may pan in a location once the row has been released.
struct PanCase {
    SceneNameType location;
    bool pans;
};

TEST_F(BanShiTest, ReleasingTheRowGivesPanningBackOnlyWhereTheLocationHasLeft) {
    const PanCase cases[] = {{SceneNameType::ElvesHole, false}, {SceneNameType::DragonDen, true}};
    for (const PanCase& c : cases) {
        SCOPED_TRACE(std::string(engine::EnumName(c.location)));
        Enter(c.location);
        Step(2);
        ASSERT_TRUE(Tray()->isBanShiOpen);
        PressRow();
        // A finger on the row blocks panning, so that scrolling the characters does not move the
        // camera too. The release may lift the block only where the location allows panning at
        // all.
        EXPECT_FALSE(MoveCam::Instance()->canUse);
        ReleaseRow();
        EXPECT_EQ(MoveCam::Instance()->canUse, c.pans);
        Step(1);
        // A pan on empty space, offered to the camera as the dispatcher does.
        const float x0 = CamPos().x;
        // Finger 1, as the row presses used finger 0. It moves left by 100 pixels a frame, from
        // 960 to 660, and the camera answers by moving right.
        engine::Touch down{1, {960, 700}, {}, engine::TouchPhase::Began};
        engine::InputFeed::Get().touches.push_back({1, engine::TouchPhase::Began, {960, 700}, {}});
        e.Step(kDt);
        MoveCam::Instance()->TouchDown(down);
        for (int i = 1; i <= 3; ++i) {
            engine::InputFeed::Get().touches.push_back({1, engine::TouchPhase::Moved, {960.0f - 100 * i, 700}, {}});
            e.Step(kDt);
        }
        engine::InputFeed::Get().touches.push_back({1, engine::TouchPhase::Ended, {660, 700}, {}});
        e.Step(kDt);
        MoveCam::Instance()->TouchUp({1, {660, 700}, {}, engine::TouchPhase::Ended});
        if (c.pans)
            EXPECT_GT(CamPos().x, x0 + 1);
        else
            EXPECT_EQ(CamPos().x, x0);
        // Leaves the location and lets things settle, so the next case enters from a closed tray.
        MyEvent::Instance()->_GetMyData();
        StepSeconds(1);
    }
}

// A tray template without its parts: one warning, and the tray stays closed
// whatever asks it to open, close or lay out.
class BareBanShiTest : public BanShiTest {
protected:
    void SetUp() override {
        // Has to be assigned before the base SetUp, which registers the template and boots with
        // it.
        trayTemplate = R"({"name": "RenBanshiCanvas", "components": [{"type": "Canvas"}, {"type": "BanShi"}]})";
        BanShiTest::SetUp();
    }
};

TEST_F(BareBanShiTest, ATrayWithoutItsPartsWarnsAndStaysClosed) {
    EXPECT_TRUE(Logged("\"Open_Btn\" or \"Close_Btn\" is missing", engine::LogLevel::Warning));
    EXPECT_EQ(Tray()->Panel(), nullptr);
    EXPECT_EQ(Tray()->GetFitScroll(), nullptr);
    Enter(SceneNameType::DragonDen);
    Step(3);
    Tray()->OpenBanshi(0.5f);
    // With no panel each of these calls must return without touching the missing parts. The open
    // attempt logs its warning and stops before the sound is played.
    Tray()->CloseBanshi_Coro();
    StepSeconds(1);
    EXPECT_FALSE(Tray()->isBanShiOpen);
    EXPECT_TRUE(Logged("BanShi.OpenBanshi: the tray has no panel", engine::LogLevel::Warning));
    EXPECT_EQ(Played("openBanshi"), 0);
    Tray()->CloseBanShi(0.5f, 0.1f);
    MyEvent::Instance()->_GetMyData();
    // A row without a rect keeps its size and still takes characters.
    FitScroll* row = Obj("Row", Tray()->gameObject())->AddComponent<FitScroll>();
    Goods* g = Obj("A", row->gameObject())->AddComponent<Goods>();
    row->AddCharacter(g);
    // Removing null has to be harmless, and it must not report anyone as having left or entered.
    row->RemoveCharacter(nullptr);
    EXPECT_TRUE(Logged("has no rect", engine::LogLevel::Warning));
    // The entry reaches the tray's event although this row is not one the tray found in its
    // template.
    EXPECT_EQ(entered, std::vector<std::string>{"A"});
}

}  // namespace
