/*
 * Exercises the hint pop-ups through their whole cycle: a request shows one over the dark mask and
 * stops panning, a tap on the mask closes it, and requests are refused until the close is over.
 * The fixture builds the mask, four pop-ups and a location that can pan, and the tests step the
 * engine to chosen moments of the animations. The last test opens a pop-up through a scroll object
 * instead of calling ShowHint directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/UI.h"
#include "play/GlobalHint.h"
#include "play/HintRoll.h"
#include "play/MoveCam.h"
#include "play/MyCollButton.h"
#include "tests/play/PlayWorld.h"

using engine::Color;
using HintType = GlobalHint::HintType;

namespace {

constexpr float kDt = 1.0f / 60;
// Differs from the dark colour 0, 0, 0, 0.85 in every channel, so a mask left with the wrong
// colour is noticed.
const Color kSceneMask{0.1f, 0.2f, 0.3f, 0.6f};

// The screen UI's mask and the four pop-ups over a location that pans.
class GlobalHintTest : public PlayWorld {
protected:
    engine::Ref<GlobalHint> hint;
    engine::Ref<engine::Image> mask;
    // Kept apart from hintObjs, so the tests can still reach all four pop-ups after that list is
    // shortened.
    std::vector<engine::GameObject*> popUps;

    void SetUp() override {
        PlayWorld::SetUp();
        active = {SceneNameType::Dungeon};
        Boot();
        engine::GameObject* canvas = Obj("HintCanvas");
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* maskObj = Obj("DarkMask", canvas);
        engine::Image* img = maskObj->AddComponent<engine::Image>();
        img->SetColor(kSceneMask);
        maskObj->AddComponent<engine::Button>();
        // Mask and pop-ups start switched off, so finding one active later means that a request
        // opened it.
        maskObj->SetActive(false);
        mask = img;
        GlobalHint* g = Obj("GlobalHint")->AddComponent<GlobalHint>();
        g->darkMask_Img = img;
        // The order must match the HintType values, because On and Scale use the type as an index:
        // Reel_Yellow is 2 and finds the third pop-up.
        for (const char* name : {"Patchment", "Reel_Blue", "Reel_Yellow", "Reel_Purple"}) {
            engine::GameObject* p = Obj(std::string("Hint_") + name, canvas);
            p->SetActive(false);
            popUps.push_back(p);
            g->hintObjs.emplace_back(p);
        }
        hint = g;
        // Panning has to be on beforehand, or the checks that a hint stops it would prove nothing.
        MoveCam::Instance()->SetCanUse(true);
        e.Step(kDt);
        ASSERT_TRUE(MoveCam::Instance()->canUse) << "the location pans before any hint";
    }

    bool On(HintType t) const { return popUps[static_cast<std::size_t>(t)]->activeSelf(); }
    float Scale(HintType t) const { return popUps[static_cast<std::size_t>(t)]->transform()->localScale().x; }
    bool Pans() const { return MoveCam::Instance()->canUse; }
    // Presses the button directly, so no touch position or hit test is involved.
    void TapMask() { mask->gameObject()->GetComponent<engine::Button>()->Press(); }
};

}  // namespace

TEST_F(GlobalHintTest, AShownPopUpScalesInOverTheMaskAndStopsPanning) {
    hint->ShowHint(true, HintType::Reel_Yellow);
    EXPECT_TRUE(On(HintType::Reel_Yellow));
    // The pop-up is active at once but still at scale 0, as the growth needs frames to run.
    EXPECT_EQ(Scale(HintType::Reel_Yellow), 0);
    EXPECT_TRUE(mask->gameObject()->activeSelf());
    EXPECT_EQ(mask->color(), kSceneMask) << "without a colour the mask keeps its scene colour";
    EXPECT_FALSE(Pans());
    // The two waits bracket the opening: it is still under way at 0.15 seconds and complete by
    // 0.35.
    e.StepSeconds(0.15f);
    EXPECT_GT(Scale(HintType::Reel_Yellow), 0);
    EXPECT_LT(Scale(HintType::Reel_Yellow), 1);
    e.StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(Scale(HintType::Reel_Yellow), 1);
    EXPECT_EQ(hint->showedObj.Get(), popUps[2]);
    for (HintType other : {HintType::Patchment, HintType::Reel_Blue, HintType::Reel_Purple}) EXPECT_FALSE(On(other));
}

TEST_F(GlobalHintTest, TappingTheMaskClosesInPointThreeSecondsAndIgnoresRequestsMeanwhile) {
    hint->ShowHint(true, HintType::Patchment, Color{0, 0, 0, 0.85f});
    // Lets the opening finish first, so the tap starts a close from full size.
    e.StepSeconds(0.4f);
    TapMask();
    // canClick is the lock that turns requests away while the close is running.
    EXPECT_FALSE(hint->canClick);
    EXPECT_TRUE(Pans()) << "panning comes back with the close request";
    e.StepSeconds(0.1f);
    // Both requests fall 0.1 seconds into the close. The show must neither open its pop-up nor
    // stop the panning that has just come back, and the second tap must not disturb the close.
    hint->ShowHint(true, HintType::Reel_Blue);
    TapMask();
    EXPECT_FALSE(On(HintType::Reel_Blue)) << "a show during the close is ignored";
    EXPECT_TRUE(On(HintType::Patchment));
    EXPECT_TRUE(Pans());
    // Brings the time since the tap to 0.35 seconds, just past the 0.3 the close takes.
    e.StepSeconds(0.25f);
    EXPECT_FALSE(On(HintType::Patchment));
    EXPECT_FALSE(mask->gameObject()->activeSelf());
    EXPECT_EQ(mask->color(), kSceneMask) << "the given colour lasts one showing";
    // With nothing recorded as shown, the refused request was dropped and not kept for later.
    EXPECT_EQ(hint->showedObj.Get(), nullptr);
    EXPECT_TRUE(hint->canClick);
}

TEST_F(GlobalHintTest, ShowingASecondPopUpSwitchesTheFirstOffAndOneCloseEndsBoth) {
    hint->ShowHint(true, HintType::Reel_Blue);
    // The second request arrives while the first pop-up is still growing; only a close locks
    // requests, not an opening.
    e.StepSeconds(0.1f);
    hint->ShowHint(true, HintType::Reel_Purple);
    // The first pop-up goes off at once, without a closing animation of its own.
    EXPECT_FALSE(On(HintType::Reel_Blue));
    EXPECT_TRUE(On(HintType::Reel_Purple));
    e.StepSeconds(0.4f);
    TapMask();
    e.StepSeconds(0.4f);
    EXPECT_FALSE(On(HintType::Reel_Blue));
    EXPECT_FALSE(On(HintType::Reel_Purple));
    EXPECT_FALSE(mask->gameObject()->activeSelf());
    EXPECT_TRUE(hint->canClick);

    hint->ShowHint(true, HintType::Patchment);
    EXPECT_TRUE(On(HintType::Patchment)) << "the next request is accepted";
    EXPECT_FALSE(Pans());
}

// A hide with nothing open must not take the lock, since no close would follow to release it and
// the next show would be refused.
TEST_F(GlobalHintTest, HidingWithNothingShownLeavesRequestsOpen) {
    hint->ShowHint(false, HintType::Patchment);
    EXPECT_TRUE(hint->canClick);
    EXPECT_TRUE(Pans());
    hint->ShowHint(true, HintType::Reel_Yellow);
    EXPECT_TRUE(On(HintType::Reel_Yellow));
}

TEST_F(GlobalHintTest, AHintTypeWithoutAPopUpIsLoggedAndNothingOpens) {
    // Leaves only indexes 0 and 1, so Reel_Purple at 3 is out of range.
    hint->hintObjs.resize(2);
    hint->ShowHint(true, HintType::Reel_Purple);
    EXPECT_TRUE(engine::LogSink::Get().Contains("GlobalHint: no pop-up for Reel_Purple", engine::LogLevel::Error));
    // The missing pop-up has to be noticed before the mask or panning is touched; otherwise the
    // location would be blocked with no hint on screen.
    EXPECT_FALSE(mask->gameObject()->activeSelf());
    EXPECT_TRUE(Pans());
    EXPECT_TRUE(hint->canClick);
}

// One scroll set-up: which button it has, whether it asks for the dark mask, and the mask colour
// that should result.
struct RollCase {
    const char* name;
    bool uiButton;
    bool isBgDark;
    Color expectedMask;
};

TEST_F(GlobalHintTest, AHintScrollOpensItsPopUpByItsUiButtonOrByAnAddedColliderButton) {
    const RollCase cases[] = {
        {"ui button, scene colour", true, false, kSceneMask},
        {"ui button, dark", true, true, Color{0, 0, 0, 0.85f}},
        {"collider, scene colour", false, false, kSceneMask},
        {"collider, dark", false, true, Color{0, 0, 0, 0.85f}},
    };
    for (const RollCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* o = Obj(std::string("Scroll ") + c.name);
        if (c.uiButton) o->AddComponent<engine::Button>();
        HintRoll* roll = o->AddComponent<HintRoll>();
        // Both fields are set before the step, by the end of which a scroll without a UI button
        // has its collider button.
        roll->hintType = HintType::Reel_Blue;
        roll->isBgDark = c.isBgDark;
        e.Step(kDt);
        if (c.uiButton) {
            // A scroll that already has a UI button must not get a second way to open.
            EXPECT_EQ(o->GetComponent<MyCollButton>(), nullptr);
            o->GetComponent<engine::Button>()->Press();
        } else {
            MyCollButton* coll = o->GetComponent<MyCollButton>();
            ASSERT_NE(coll, nullptr);
            // Press and release at the same point make up one tap.
            coll->Press({960, 540});
            coll->Release({960, 540});
        }
        EXPECT_TRUE(On(HintType::Reel_Blue));
        EXPECT_EQ(mask->color(), c.expectedMask);
        TapMask();
        // All cases share one GlobalHint, so the close must finish or the next scroll's request
        // would be ignored. It also restores the scene colour that the row after a dark one
        // expects.
        e.StepSeconds(0.4f);
        EXPECT_FALSE(On(HintType::Reel_Blue));
        o->SetActive(false);
    }
}
