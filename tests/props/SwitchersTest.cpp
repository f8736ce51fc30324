/*
 * Checks props that change what they show: on a tap, by language, while held, or over time.
 * Fixtures build the objects in code, then drive them with touches and stepped frames and read
 * back the shown picture, active objects, rotation or alpha. Timed behaviour is checked just
 * before and just after its expected moment, with a tolerance where a frame more or less can
 * matter. Random behaviour is checked by its bounds and by shares over a long run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "play/MyCollButton.h"
#include "props/switchers/EyeBlink.h"
#include "props/switchers/LanguageBtnSR.h"
#include "props/switchers/MyCollBtnOrderlySR.h"
#include "props/switchers/PendantCollManager.h"
#include "props/switchers/PendantItem.h"
#include "props/switchers/SriteCollBtnManager.h"
#include "props/switchers/SwitchObjTime.h"
#include "props/switchers/Toys_Ablation.h"
#include "props/switchers/Toys_SpriteRenderer.h"
#include "tests/props/SwitchersWorld.h"

namespace {

// Holds tests for several picture switchers. Those that tap a board build it with Switcher; the
// others place their own objects under the location root.
class PictureSwitcherTest : public SwitchersWorld {
protected:
    engine::Ref<engine::SpriteRenderer> shown;
    // A button at (0, 0) whose first child shows the pictures.
    MyCollBtnOrderlySR* Switcher(bool isRandom, bool childDisplay = true) {
        engine::GameObject* o = Obj("Board", LocRoot()->gameObject());
        // Gives the tap at (0, 0) something to hit.
        o->AddComponent<engine::BoxCollider>()->SetSize({1, 1, 1});
        o->AddComponent<MyCollButton>();
        engine::GameObject* face = Obj("Face", o);
        // Without the display the child still exists, so the switcher meets a first child that has
        // no renderer.
        if (childDisplay) shown = face->AddComponent<engine::SpriteRenderer>();
        auto* s = o->AddComponent<MyCollBtnOrderlySR>();
        s->sprites = Pictures({"a", "b", "c"});
        s->isRandom = isRandom;
        Frame();
        return s;
    }
};

TEST_F(PictureSwitcherTest, TapsStepThroughThePicturesInOrderAndWrapAround) {
    MyCollBtnOrderlySR* s = Switcher(false);
    EXPECT_EQ(Shown(shown.Get()), "a") << "the start shows sprites[step]";
    std::string seen;
    for (int i = 0; i < 4; ++i) {
        Tap({0, 0});
        seen += Shown(shown.Get());
    }
    // The start shows "a" at step 0. Four taps move the step to 1, 2, 0 and 1, which gives b, c,
    // a, b.
    EXPECT_EQ(seen, "bcab");
    EXPECT_EQ(s->step, 1);
}

TEST_F(PictureSwitcherTest, RandomTapsShowListedPicturesAndLeaveTheStep) {
    MyCollBtnOrderlySR* s = Switcher(true);
    for (int i = 0; i < 20; ++i) {
        Tap({0, 0});
        // An empty display reads as "-", which is not in "abc", so a tap that clears the picture
        // fails here too.
        EXPECT_NE(std::string("abc").find(Shown(shown.Get())), std::string::npos);
    }
    // A random pick does not move the ordered position, so it is still the starting 0.
    EXPECT_EQ(s->step, 0);
}

TEST_F(PictureSwitcherTest, WithoutADisplayOnTheFirstChildATapChangesNothing) {
    MyCollBtnOrderlySR* s = Switcher(false, false);
    Tap({0, 0});
    // The step must not advance when there is nowhere to show the picture.
    EXPECT_EQ(s->step, 0);
}

TEST_F(PictureSwitcherTest, ChoiceButtonsMarkTheChosenObject) {
    auto* m = Obj("Choices", LocRoot()->gameObject())->AddComponent<SriteCollBtnManager>();
    m->sprite1 = Pictures({"x", "y"});
    // The first entry marks the chosen object and the second the rest, as the "offoffon" check
    // below shows for C2.
    m->sprite2 = Pictures({"on", "off"});
    std::vector<engine::SpriteRenderer*> marks;
    for (const char* n : {"C0", "C1", "C2"}) {
        engine::GameObject* c = Obj(n, m->gameObject());
        marks.push_back(c->AddComponent<engine::SpriteRenderer>());
        m->trans2.emplace_back(c);
    }
    auto* display = Obj("Display", LocRoot()->gameObject())->AddComponent<engine::SpriteRenderer>();
    m->CollBtn(display, 1, m->gameObject(), marks[2]->gameObject());
    EXPECT_EQ(Shown(display), "y");
    EXPECT_EQ(Shown(marks[0]) + Shown(marks[1]) + Shown(marks[2]), "offoffon");
    // The list has two pictures, so index 5 is out of range. This short form also leaves out the
    // objects used for marking.
    m->CollBtn(display, 5);
    EXPECT_EQ(Shown(display), "y") << "an index past the list is logged and ignored";
    EXPECT_TRUE(Logged("no picture 5", engine::LogLevel::Warning));
}

TEST_F(PictureSwitcherTest, TheLanguagePictureFollowsLanguageAndOpenState) {
    struct Case {
        const char* language;
        bool canOpen;
        const char* picture;
    };
    // The last row shows that a language other than Chinese or English gets the English pictures.
    const Case cases[] = {{"ChineseSimplified", true, "chL"},
                          {"ChineseSimplified", false, "chA"},
                          {"English", true, "enL"},
                          {"English", false, "enA"},
                          {"German", false, "enA"}};
    engine::GameObject* o = Obj("Sign", LocRoot()->gameObject());
    auto* sr = o->AddComponent<engine::SpriteRenderer>();
    auto* sign = o->AddComponent<LanguageBtnSR>();
    sign->chLSprite = Picture("chL");
    sign->chASprite = Picture("chA");
    sign->enLSprite = Picture("enL");
    sign->enASprite = Picture("enA");
    Frame();
    EXPECT_EQ(Shown(sr), "-") << "nothing is shown until asked";
    for (const Case& c : cases) {
        engine::AppInfo::Get().systemLanguage = c.language;
        // The language is changed while running, so the stored answer of the previous row has to
        // be dropped before the picture is chosen again.
        DontDestory::ResetIszhCache();
        sign->canOpen = c.canOpen;
        sign->RestSprite();
        EXPECT_EQ(Shown(sr), c.picture) << c.language << " " << c.canOpen;
    }
}

TEST_F(PictureSwitcherTest, AHeldToyShowsItsChildPictureUntilLetGo) {
    Toys* toy = Item("Duck", {0, 0, 0});
    auto* own = toy->GetComponent<engine::SpriteRenderer>();
    auto* held = Obj("Held", toy->gameObject())->AddComponent<engine::SpriteRenderer>();
    // Starts off, so both renderers have to change on the touch and change back on the release.
    held->SetEnabled(false);
    toy->gameObject()->AddComponent<Toys_SpriteRenderer>();
    Frame();
    Touch(0, engine::TouchPhase::Began, Px(0, 0));
    EXPECT_FALSE(own->enabled());
    EXPECT_TRUE(held->enabled());
    Touch(0, engine::TouchPhase::Ended, Px(0, 0));
    EXPECT_TRUE(own->enabled());
    EXPECT_FALSE(held->enabled());
}

// Builds an eye whose picture name, "open" or "closed", tells the tests its state on each frame.
class EyeBlinkTest : public SwitchersWorld {
protected:
    engine::Ref<engine::SpriteRenderer> eye;
    EyeBlink* Eye() {
        engine::GameObject* o = Obj("Eye", LocRoot()->gameObject());
        o->SetActive(false);  // as a scene sets the fields before the first enable
        eye = o->AddComponent<engine::SpriteRenderer>();
        eye->SetSprite(Picture("open"));
        auto* blink = o->AddComponent<EyeBlink>();
        blink->eye_SR = eye;
        blink->closeEye_Spr = Picture("closed");
        o->SetActive(true);
        return blink;
    }
};

TEST_F(EyeBlinkTest, EachBlinkLastsAFifthOfASecondAndAboutOneInFourIsDoubled) {
    Eye();
    // Closed spans and the open gaps before them, in frames.
    std::vector<int> closedFrames, openGaps;
    bool wasClosed = false;
    int run = 0;
    // 24000 frames stand for 400 s at 60 frames per second. The loop measures how long each state
    // lasts.
    for (int f = 0; f < 60 * 400; ++f) {
        Frame();
        const bool closed = Shown(eye.Get()) == "closed";
        // On a change, the finished run goes to the list of the state that just ended. The run
        // still open when the loop stops is not stored, so a cut-off span cannot spoil the checks.
        if (closed != wasClosed) {
            (wasClosed ? closedFrames : openGaps).push_back(run);
            run = 0;
            wasClosed = closed;
        }
        ++run;
    }
    // Even if no blink were doubled, the longest cycle is 0.2 + 0.2 + 4 = 4.4 s or 264 frames, and
    // 24000 / 264 is about 90.
    ASSERT_GT(closedFrames.size(), 80u);
    for (int c : closedFrames) EXPECT_NEAR(c, 12, 1) << "0.2 s closed";
    int doubled = 0;
    // Starts at 1, because the first gap runs from the start of the test and not from an earlier
    // blink.
    for (std::size_t i = 1; i < openGaps.size(); ++i) {
        const int gap = openGaps[i];
        // 0.2 s is 12 frames, give or take one. A normal gap adds 120 to 240 frames of waiting, so
        // 131 to 253 with the same tolerance, and the two kinds cannot be confused.
        if (gap <= 13) {
            EXPECT_GE(gap, 11) << "0.2 s open before a doubled blink";
            ++doubled;
        } else {
            EXPECT_GE(gap, 131) << "0.2 s open and a wait of at least 2 s";
            EXPECT_LE(gap, 253) << "0.2 s open and a wait of at most 4 s";
        }
    }
    const double share = static_cast<double>(doubled) / static_cast<double>(openGaps.size() - 1);
    // The limits lie well on either side of one in four, since the share of random draws varies
    // from run to run.
    EXPECT_GT(share, 0.12);
    EXPECT_LT(share, 0.4);
}

TEST_F(EyeBlinkTest, SwitchedOffItStopsAndSwitchedOnItStartsFromTheOpenEye) {
    EyeBlink* blink = Eye();
    Frame();
    ASSERT_TRUE(blink->openEye_Spr);
    EXPECT_EQ(blink->openEye_Spr->name, "open") << "taken from the display when first enabled";
    // Run until the eye is closed, then switch it off for long.
    for (int f = 0; f < 60 * 10 && Shown(eye.Get()) != "closed"; ++f) Frame();
    // The search above is bounded at 10 s, more than twice the longest wait, so a blink that never
    // comes fails here instead of looping for good.
    ASSERT_EQ(Shown(eye.Get()), "closed");
    blink->SetEnabled(false);
    Seconds(10);
    EXPECT_EQ(Shown(eye.Get()), "closed") << "nothing runs while disabled";
    blink->SetEnabled(true);
    // It may close at once (one start in four), but then only for 0.2 s.
    Seconds(0.22f);
    EXPECT_EQ(Shown(eye.Get()), "open") << "blinking again";
    // Re-enabling happens while the closed picture is displayed. Taking the open picture from the
    // display again would store "closed" and the eye would not open any more.
    EXPECT_EQ(blink->openEye_Spr->name, "open") << "the open picture is not taken again from the closed eye";
}

// The objects are built as children of an inactive parent, so the switcher gets its whole list
// before it is first enabled.
class SwitchObjTest : public SwitchersWorld {
protected:
    std::vector<engine::Ref<engine::GameObject>> objs;
    SwitchObjTime* Turns(int count) {
        engine::GameObject* o = Obj("Turns", LocRoot()->gameObject());
        o->SetActive(false);
        for (int i = 0; i < count; ++i) objs.emplace_back(Obj("O" + std::to_string(i), o));
        auto* s = o->AddComponent<SwitchObjTime>();
        s->objs = objs;
        o->SetActive(true);
        return s;
    }
    // Joins the names of all active objects, so two shown at once would read "O0O1" and none would
    // read as empty; comparing with one name covers both.
    std::string ShownObjs() {
        std::string out;
        for (const auto& o : objs)
            if (o->activeSelf()) out += o->name();
        return out;
    }
};

TEST_F(SwitchObjTest, ObjectsTakeTurnsAndAPauseKeepsThePlace) {
    SwitchObjTime* s = Turns(3);
    // The first entry is read before any time has passed: enabling must already show O0 and hide
    // the others.
    std::vector<std::string> seen{ShownObjs()};
    for (int i = 0; i < 3; ++i) {
        Seconds(0.5f);
        seen.push_back(ShownObjs());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"O0", "O1", "O2", "O0"}));
    s->SetEnabled(false);
    Seconds(2);
    EXPECT_EQ(ShownObjs(), "O0") << "no turns while disabled";
    s->SetEnabled(true);
    // No frame runs between enabling and this check, so the next turn is taken at the moment of
    // enabling.
    EXPECT_EQ(ShownObjs(), "O1") << "the turn goes on where it stopped";
}

TEST_F(SwitchObjTest, OneObjectStaysShown) {
    Turns(1);
    for (int i = 0; i < 4; ++i) {
        Seconds(0.5f);
        // With one object the next turn wraps back to the same one, which must not end up hidden
        // by its own turn.
        EXPECT_EQ(ShownObjs(), "O0");
    }
}

// Sets up three pendants in a row under one manager. The first tap swings the whole group; later
// taps swing a single pendant.
class PendantTest : public SwitchersWorld {
protected:
    engine::Ref<PendantCollManager> manager;
    std::vector<engine::Ref<PendantItem>> pendants;
    void SetUp() override {
        SwitchersWorld::SetUp();
        engine::GameObject* row = Obj("Pendants", LocRoot()->gameObject());
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* p = Obj("P" + std::to_string(i), row);
            // The centres are 2 apart and the colliders 1 wide, so a tap at x 0, 2 or 4 hits one
            // pendant.
            p->transform()->SetPosition({static_cast<float>(2 * i), 0, 0});
            p->AddComponent<engine::BoxCollider2D>()->size = engine::Vector2{1, 1};
            p->AddComponent<MyCollButton>();
            auto* item = p->AddComponent<PendantItem>();
            item->effect = Obj("Sparkle", p);
            item->effect->SetActive(false);
            pendants.emplace_back(item);
        }
        // Added after the pendants, so they are already in place under the row when the manager
        // starts.
        manager = row->AddComponent<PendantCollManager>();
        Frame();
    }
    // The base class name is spelled out because this overload hides the inherited Z.
    float Z(int i) { return BodyPartsWorld::Z(pendants[static_cast<std::size_t>(i)]->transform()); }
    bool Clickable(int i) { return pendants[static_cast<std::size_t>(i)]->GetComponent<MyCollButton>()->canClick; }
};

// Follows the group swing through its turning points, then checks that the colliders stay off
// until OpenItemColl and that later taps move one pendant.
TEST_F(PendantTest, TheFirstTapSwingsAllOutThreeLegsAndHomeOnce) {
    Tap({2, 0});
    // The release frame starts the swing; the peaks follow at 0.15, 0.45, 0.75 and 1.05 s.
    const struct {
        float at;
        float z;
    } peaks[] = {{0.15f, 5}, {0.45f, -5}, {0.75f, 5}, {1.05f, -5}, {1.2f, 0}};
    float t = 0;
    for (const auto& peak : peaks) {
        // The times are counted from the tap, so each step is the difference to the last one, for
        // example 0.45 - 0.15 = 0.3 s.
        Seconds(peak.at - t);
        t = peak.at;
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(Z(i), peak.z, 0.6f) << "pendant " << i << " at " << peak.at;
        // At 1.2 s the swing is just ending and a frame decides which side it falls on, so the
        // locked state is checked at the four peaks only.
        if (peak.at < 1.2f) {
            for (int i = 0; i < 3; ++i) {
                EXPECT_FALSE(Clickable(i));
                EXPECT_TRUE(pendants[static_cast<std::size_t>(i)]->effect->activeSelf());
            }
        }
    }
    Seconds(0.1f);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(Z(i), 0, 1e-3f);
        EXPECT_TRUE(Clickable(i));
        EXPECT_FALSE(pendants[static_cast<std::size_t>(i)]->effect->activeSelf());
        // The pendants are clickable again but their colliders are off, which is what keeps the
        // next tap from reaching them.
        EXPECT_FALSE(pendants[static_cast<std::size_t>(i)]->GetComponent<engine::BoxCollider2D>()->enabled());
    }
    EXPECT_TRUE(manager->isclick);
    Tap({0, 0});
    Seconds(0.15f);
    EXPECT_NEAR(Z(0), 0, 1e-3f) << "no tap reaches a pendant until OpenItemColl";

    manager->OpenItemColl();
    Tap({4, 0});
    Seconds(0.15f);
    EXPECT_NEAR(Z(2), 5, 0.6f) << "a tapped pendant swings on its own";
    EXPECT_NEAR(Z(0), 0, 1e-3f) << "the group swing came only once";
    EXPECT_NEAR(Z(1), 0, 1e-3f);
}

TEST_F(PendantTest, ASwingingPendantTakesNoTapUntilItHangsStill) {
    manager->isclick = true;  // past the group swing
    Tap({0, 0});
    Seconds(0.3f);
    // About 0.3 s in, the pendant is passing the middle between its peaks at 0.15 s and 0.45 s,
    // where a restart would turn it the other way.
    const float before = Z(0);
    Tap({0, 0});
    EXPECT_LT(Z(0), before) << "still on its first leg towards -5, not restarted towards +5";
    // Adds up to the full 1.2 s swing counted from the first tap; a restart by the second tap
    // would still be moving.
    Seconds(0.9f);
    EXPECT_NEAR(Z(0), 0, 1e-3f);
    EXPECT_TRUE(Clickable(0));
    Tap({0, 0});
    Seconds(0.15f);
    EXPECT_NEAR(Z(0), 5, 0.6f) << "after the swing it takes taps again";
}

// The melt starts with a touch, waits 5 s, fades for 1 s and ends in a rebuild at 6 s. The toys
// log their releases and the vessels they leave, so the tests can see events as well as state.
class MeltingToyTest : public SwitchersWorld {
protected:
    Toys* MeltingToy(const std::string& name, engine::Vector3 pos) {
        Toys* toy = Item(name, pos);
        // Lets the toy come back after it has melted; the first test waits for that return.
        toy->canRebuild = true;
        toy->MyOnTouchUp.AddListener("log", [this, name] { log.push_back(name + ":up"); });
        toy->onOutVessel.AddListener("log", [this, name](Vessel* v) { log.push_back(name + ":out " + v->gameObject()->name()); });
        toy->gameObject()->AddComponent<Toys_Ablation>();
        Frame();
        return toy;
    }
    static float Alpha(Toys* t) { return t->GetComponent<engine::SpriteRenderer>()->color.a; }
};

TEST_F(MeltingToyTest, AToyHeldPastTheMeltIsDroppedByForceAndRebuiltOpaque) {
    GroundLine(-3);
    Toys* toy = MeltingToy("Ice", {0, 0, 0});
    const engine::Vector3 start = Pos(toy);
    Touch(0, engine::TouchPhase::Began, Px(0, 0));
    Hold({3, 1}, 5.2f);
    EXPECT_EQ(toy->FingerID, 0);
    EXPECT_LT(Alpha(toy), 1.0f) << "fading after the 5 s wait";
    EXPECT_GT(Alpha(toy), 0.0f);
    // Brings the total to 5.95 s; the step after it crosses 6 s.
    Hold({3, 1}, 0.75f);
    EXPECT_EQ(toy->FingerID, 0) << "still held just before 6 s";
    Hold({3, 1}, 0.1f);
    EXPECT_EQ(toy->FingerID, -1) << "let go at 6 s with the finger still down";
    EXPECT_NE(std::find(log.begin(), log.end(), "Ice:up"), log.end()) << "the release raised the touch-up";
    EXPECT_FLOAT_EQ(Alpha(toy), 1.0f);
    EXPECT_TRUE(Near(toy->transform()->localScale(), {0, 0, 0})) << "the rebuild hides it before it comes back";
    Seconds(2);
    EXPECT_TRUE(Near(Pos(toy), start, 0.05f)) << "back at its start";
    EXPECT_FALSE(toy->GetComponent<Toys_Ablation>()->Ablation_Bool);
}

TEST_F(MeltingToyTest, TouchesWhileMeltingStartNothingNew) {
    GroundLine(-3);
    Toys* toy = MeltingToy("Ice", {0, 0, 0});
    Touch(0, engine::TouchPhase::Began, Px(0, 0));
    Touch(0, engine::TouchPhase::Ended, Px(0, 0));
    Seconds(3);
    // The toy may have moved since its release, so the second touch is aimed at where it is now.
    const engine::Vector3 at = Pos(toy);
    Touch(0, engine::TouchPhase::Began, Px(at.x, at.y));
    Touch(0, engine::TouchPhase::Ended, Px(at.x, at.y));
    // 6.1 s after the first touch but 3.1 s after the second, so a restarted melt would still be
    // in its wait.
    Seconds(3.1f);
    EXPECT_FLOAT_EQ(Alpha(toy), 1.0f) << "the first touch's melt ended at 6 s";
    // The alpha alone would not tell, as a toy still waiting is opaque too; the zero scale shows
    // that the rebuild has begun.
    EXPECT_TRUE(Near(toy->transform()->localScale(), {0, 0, 0}));
}

TEST_F(MeltingToyTest, AToyMeltingInAHandLeavesTheHandEmpty) {
    GroundLine(-3);
    Character* c = Figure("Zhu", {-3, 0, 0});
    CharaHandVessel* hand = Hand(c, "RArm");
    Toys* toy = MeltingToy("Ice", {3, 0, 0});
    // The touch starts the melt before the hand takes the toy, so the 6 s run on while it is held.
    Touch(0, engine::TouchPhase::Began, Px(3, 0));
    Touch(0, engine::TouchPhase::Ended, Px(3, 0));
    hand->InVessel(toy);
    Seconds(1);
    ASSERT_EQ(Holder(toy), "RArm");
    ASSERT_TRUE(hand->isHold);
    // 1 + 5.1 = 6.1 s, just past the end of the melt.
    Seconds(5.1f);
    EXPECT_EQ(hand->itemCount, 0);
    EXPECT_FALSE(hand->isHold);
    EXPECT_EQ(Holder(toy), "");

    Toys* next = Item("Ball", {3, 2, 0});
    // Forgets what the melt itself logged, so the count below covers the moment the next toy is
    // taken. A hand that still kept the old toy would push it out then and log it.
    log.clear();
    hand->InVessel(next);
    Seconds(1);
    EXPECT_EQ(Holder(next), "RArm");
    EXPECT_EQ(std::count(log.begin(), log.end(), std::string("Ice:out RArm")), 0) << "nothing odd is pushed out";
    EXPECT_EQ(hand->itemCount, 1);
}

}  // namespace
