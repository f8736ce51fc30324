/*
 * Drives four armature players through taps, timers and camera position, and checks them by their
 * state, their events and the recorded animation calls. Each fixture makes its figure with the
 * fields set before it is switched on, then runs a frame so that start-up is over before the first
 * tap or time step. Time moves only when a test steps the engine, so delays and clip lengths can
 * be bracketed closely. The trace is shared by everything in the world, and several fixtures clear
 * it after start-up so that it holds the test's own calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "play/TouchItem.h"
#include "props/players/Main_YiLong.h"
#include "props/players/PlayAnimRandomTime.h"
#include "props/players/PlayAnimRandom_Click.h"
#include "props/players/PlayDBAnimFB.h"
#include "tests/props/PlayersWorld.h"

namespace {

using Names = std::vector<std::string>;

// Fixture for the tapped player: the armature sits on the child Body, while the player and its
// button are on Fish itself.
class ClickPlayerTest : public PlayersWorld {
protected:
    engine::Ref<PlayAnimRandom_Click> player;
    // Counts onTargetAnimPlay. It is not reset by Build, so a test that builds twice would see the
    // sum.
    int raised = 0;

    void Build(Names names, bool inOrder) {
        engine::GameObject* o = Prop("Fish");
        // Each clip is given as name, length in seconds and play count, where 0 means endless
        // looping. The clip swim is not in animNames, so it never shows up as a tapped choice.
        Armature(Obj("Body", o), {{"swim", 0.5f, 0}, {"a", 0.5f, 1}, {"b", 0.5f, 1}, {"c", 0.5f, 1}});
        player = o->AddComponent<PlayAnimRandom_Click>();
        player->animNames = std::move(names);
        player->isPlayInOrder = inOrder;
        player->onTargetAnimPlay.AddListener("count", [this] { ++raised; });
        o->SetActive(true);
        Frame();
        engine::Trace::Get().Clear();
    }
    // Returns nowPlayIndex as it stands after each of n taps. No time passes between the taps, so
    // a tap must be accepted even while the previous clip is still playing.
    std::vector<int> Taps(int n) {
        std::vector<int> out;
        for (int i = 0; i < n; ++i) {
            Click(player->gameObject()->GetComponent<MyCollButton>());
            out.push_back(player->nowPlayIndex);
        }
        return out;
    }
};

TEST_F(ClickPlayerTest, InOrderTheFirstTapPlaysTheSecondNameAndTheListWraps) {
    Build({"a", "b", "c"}, true);
    ASSERT_NE(player->gameObject()->GetComponent<MyCollButton>(), nullptr);
    // The index starts at 0 and moves on before the clip is played: 0 becomes 1 (b), then 2 (c),
    // then wraps to 0 (a), then 1 (b). The name a is therefore heard third, not first.
    EXPECT_EQ(Taps(4), (std::vector<int>{1, 2, 0, 1}));
    EXPECT_EQ(AnimCalls("Fish/Body", "FadeIn"), (Names{"b", "c", "a", "b"}));
    EXPECT_EQ(raised, 4);
    auto fades = Records("Fish/Body", engine::kAnimTraceKind);
    ASSERT_FALSE(fades.empty());
    EXPECT_NEAR(fades[0]["fadeInTime"].get<double>(), 0.2, 1e-6);
    EXPECT_EQ(fades[0]["fadeOutMode"], "SameLayerAndGroup");
    EXPECT_EQ(fades[0]["playTimes"], 1);
}

TEST_F(ClickPlayerTest, AtRandomNoIndexComesTwiceInARow) {
    Build({"a", "b", "c"}, false);
    // With three names and no repeats there are two candidates per tap. If they are equally
    // likely, missing one name in 60 taps has a chance of roughly 1 in 2 to the 59th, so the hit
    // check below does not fail by luck.
    std::vector<int> got = Taps(60);
    std::vector<int> hits(3, 0);
    for (std::size_t i = 0; i < got.size(); ++i) {
        ASSERT_GE(got[i], 0);
        ASSERT_LT(got[i], 3);
        ++hits[static_cast<std::size_t>(got[i])];
        if (i > 0) {
            EXPECT_NE(got[i], got[i - 1]) << i;
        }
    }
    for (int h : hits) EXPECT_GT(h, 0);
}

// One name is the edge case for both modes: in order, (0 + 1) modulo 1 is 0 again, and at random
// the ban on repeats has to give way because there is no other index to choose.
TEST_F(ClickPlayerTest, ASingleNamePlaysIndexZeroInEitherOrder) {
    for (bool inOrder : {true, false}) {
        SCOPED_TRACE(inOrder);
        Build({"a"}, inOrder);
        EXPECT_EQ(Taps(3), (std::vector<int>{0, 0, 0}));
        EXPECT_EQ(AnimCalls("Fish/Body", "FadeIn"), (Names{"a", "a", "a"}));
        // The figure is removed before the next pass, so that the path Fish/Body leads to the new
        // one.
        e.DestroyImmediate(player->gameObject());
    }
}

TEST_F(ClickPlayerTest, ASoundFromTheListPlaysAfterTheDelay) {
    Build({"a", "b"}, true);
    // A list of one entry takes the chance out of the sound choice.
    player->soundType = {SoundType::qie};
    player->delayAudio = 0.5f;
    Click(player->gameObject()->GetComponent<MyCollButton>());
    // The event is raised in the tap itself, before any time is stepped; only the sound waits for
    // delayAudio.
    EXPECT_EQ(raised, 1);
    auto qie = [] {
        int n = 0;
        for (const std::string& c : Clips(SoundsPlayed())) n += c == "qie";
        return n;
    };
    // The two steps bracket the 0.5 s delay: silent at 0.45 s, played by 0.55 s.
    e.StepSeconds(0.45f);
    EXPECT_EQ(qie(), 0);
    e.StepSeconds(0.1f);
    EXPECT_EQ(qie(), 1);
}

// Counts every call of the timer, played or not.
class CountingTimer : public PlayAnimRandomTime {
public:
    int attempts = 0;
    using PlayAnimRandomTime::PlayDBAmin;
    // The count goes up before the base decides whether to play, so attempts minus played gives
    // the ignored calls. The using declaration is needed because this override would otherwise
    // hide the overload that takes a name.
    void PlayDBAmin() override {
        ++attempts;
        PlayAnimRandomTime::PlayDBAmin();
    }
};

class RandomTimerTest : public PlayersWorld {
protected:
    engine::Ref<CountingTimer> timer;
    engine::ArmatureComponent* arm = nullptr;
    int played = 0;
    int back = 0;

    // Makes an owl that idles and can hoot. With randomPlay set the timer drives it, otherwise a
    // tap does.
    void Build(bool randomPlay) {
        engine::GameObject* o = Prop("Owl");
        arm = Armature(o, {{"idle", 1.0f, 0}, {"hoot", 1.5f, 1}}, "idle");
        timer = o->AddComponent<CountingTimer>();
        timer->animNames = {"hoot"};
        timer->randomPlay = randomPlay;
        // Equal bounds pin the random wait to exactly 1 s, which makes the attempt times
        // predictable.
        timer->delayTime1 = 1;
        timer->delayTime2 = 1;
        timer->loopsTimes = 3;
        timer->playSoundType = SoundType::huli;
        timer->soundDely = 0.25f;
        timer->onTargetAnimPlay.AddListener("count", [this] { ++played; });
        timer->onAnimBackPlay.AddListener("count", [this] { ++back; });
        o->SetActive(true);
        Frame();
    }
};

TEST_F(RandomTimerTest, ThreeLoopsMakeThreeAttemptsAndOneDuringThePlayDoesNothing) {
    Build(true);
    EXPECT_EQ(timer->startAnimName, "idle");
    // Attempts at 1, 2 and 3 s; the hoot started at 1 s plays until 2.5 s.
    e.StepSeconds(1.05f);
    EXPECT_EQ(timer->attempts, 1);
    EXPECT_EQ(arm->animation().lastAnimationName(), "hoot");
    // At about 2.05 s the second attempt has come and gone inside the first hoot, so attempts
    // rises to 2 while played stays at 1.
    e.StepSeconds(1.0f);
    EXPECT_EQ(timer->attempts, 2);
    EXPECT_EQ(played, 1);
    // At about 2.55 s the hoot that began at 1 s and lasts 1.5 s is over, and the figure has gone
    // back to its endless idle.
    e.StepSeconds(0.5f);
    EXPECT_EQ(back, 1);
    EXPECT_EQ(arm->animation().lastAnimationName(), "idle");
    EXPECT_EQ(arm->animation().lastAnimationState()->playTimes(), 0);
    // The third attempt at 3 s finds the figure free and plays. The long step lets that hoot end
    // and shows that no fourth attempt follows.
    e.StepSeconds(10);
    EXPECT_EQ(timer->attempts, 3);
    EXPECT_EQ(played, 2);
    EXPECT_EQ(back, 2);
    int hoots = 0;
    for (const std::string& c : Clips(SoundsPlayed())) hoots += c == "huli";
    EXPECT_EQ(hoots, 2);
    // The return to idle is not in this list, so it must not be started through FadeIn.
    EXPECT_EQ(AnimCalls("Owl", "FadeIn"), (Names{"hoot", "hoot"}));
}

TEST_F(RandomTimerTest, WithoutTheTimerATapPlaysAndTheNamedFormPlaysAtOnceQuietly) {
    Build(false);
    auto* button = timer->gameObject()->GetComponent<MyCollButton>();
    ASSERT_NE(button, nullptr);
    // Five seconds would hold several 1 s waits if the timer were running.
    e.StepSeconds(5);
    EXPECT_EQ(timer->attempts, 0);
    Click(button);
    EXPECT_EQ(timer->attempts, 1);
    EXPECT_EQ(played, 1);
    // No time has passed since the tap, so its hoot is still running; the named form plays
    // regardless, through Play instead of FadeIn, and does not raise the event.
    timer->PlayDBAmin("hoot");
    EXPECT_EQ(played, 1);
    auto plays = Records("Owl", engine::kAnimTraceKind);
    ASSERT_FALSE(plays.empty());
    EXPECT_EQ(plays.back()["call"], "Play");
    EXPECT_EQ(plays.back()["name"], "hoot");
    EXPECT_EQ(plays.back()["playTimes"], 1);
}

// Fixture for a cupboard whose clip open runs forward on one tap and backward on the next.
class OpenCloseTest : public PlayersWorld {
protected:
    engine::Ref<PlayDBAnimFB> door;
    engine::ArmatureComponent* arm = nullptr;
    engine::Ref<TouchItem> item;
    std::vector<bool> finished;

    void SetUp() override {
        PlayersWorld::SetUp();
        engine::GameObject* o = Prop("Cupboard");
        arm = Armature(Obj("Doors", o), {{"shut", 1.0f, 0}, {"open", 0.8f, 1}}, "shut");
        item = o->AddComponent<TouchItem>();
        door = o->AddComponent<PlayDBAnimFB>();
        door->animName = "open";
        door->onAnimFinished.AddListener("log", [this](bool f) { finished.push_back(f); });
        o->SetActive(true);
        Frame();
        engine::Trace::Get().Clear();
    }
    // Raises the touch item's event directly. Nothing here connects the door to it, so the door
    // has to subscribe during start-up.
    void Tap() { item->MyOnTouchClick.Invoke(); }
};

// isForword holds the direction of the next play: it flips as soon as a play starts, and the event
// reports the flipped value. Opening therefore reports false and closing reports true.
TEST_F(OpenCloseTest, ForwardThenBackwardFromTheEndWithTheDirectionReported) {
    EXPECT_EQ(door->startAnimName, "shut");
    Tap();
    EXPECT_FALSE(door->isPlayDone);
    EXPECT_FALSE(door->isForword);
    // This tap must be dropped, since isPlayDone is false; otherwise a second call would appear in
    // the list below.
    Tap();  // during the play
    e.StepSeconds(0.9f);
    EXPECT_EQ(finished, std::vector<bool>{false});
    EXPECT_TRUE(door->isPlayDone);
    Tap();
    auto plays = Records("Cupboard/Doors", engine::kAnimTraceKind);
    std::vector<std::string> calls;
    for (const auto& r : plays)
        if (r.value("name", "") == "open") calls.push_back(r.value("call", ""));
    EXPECT_EQ(calls, (std::vector<std::string>{"FadeIn", "GotoAndPlayByProgress_BACK"}));
    // The backward play begins at the end of the 0.8 s clip with a time scale of -1, so after 0.4
    // s the current time is 0.8 - 0.4 = 0.4.
    EXPECT_NEAR(plays.back()["position"].get<double>(), 0.8, 1e-5);
    EXPECT_NEAR(plays.back()["timeScale"].get<double>(), -1, 1e-6);
    e.StepSeconds(0.4f);
    EXPECT_TRUE(finished.size() == 1u);
    EXPECT_NEAR(arm->animation().lastAnimationState()->currentTime(), 0.4f, 0.05f);
    e.StepSeconds(0.5f);
    EXPECT_EQ(finished, (std::vector<bool>{false, true}));
    EXPECT_TRUE(door->isForword);
}

TEST_F(OpenCloseTest, BackwardPlaybackStartsAtTheDurationTimesTheProgressAtLeastZero) {
    struct Case {
        float progress;
        double position;
    } cases[] = {{1, 0.8}, {0.5f, 0.4}, {0, 0}, {-1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        engine::Trace::Get().Clear();
        auto st = arm->animation().GotoAndPlayByProgress_BACK("open", c.progress, 1);
        ASSERT_TRUE(st);
        auto plays = Records("Cupboard/Doors", engine::kAnimTraceKind);
        ASSERT_FALSE(plays.empty());
        EXPECT_NEAR(plays.back()["position"].get<double>(), c.position, 1e-5);
    }
}

// A play that cannot start never ends either, so isPlayDone has to stay true or later taps would
// be ignored for good.
TEST_F(OpenCloseTest, AnUnknownAnimationKeepsTheDoorReadyAndItsDirection) {
    door->animName = "nosuch";
    Tap();
    EXPECT_TRUE(door->isPlayDone);
    EXPECT_TRUE(door->isForword);
}

// Fixture for a figure that plays when it comes into the camera's view; the armature is on the
// child Tail, which can be hidden without stopping the figure.
class InViewTest : public PlayersWorld {
protected:
    engine::Ref<Main_YiLong> figure;
    engine::ArmatureComponent* arm = nullptr;

    void Build(float x) {
        engine::GameObject* o = Prop("Comet");
        o->transform()->SetPosition({x, 0, 0});
        arm = Armature(Obj("Tail", o), {{"hd", 0.5f, 1}});
        figure = o->AddComponent<Main_YiLong>();
        o->SetActive(true);
        Frame();
        engine::Trace::Get().Clear();
    }
    Names Played() { return AnimCalls("Comet/Tail", "Play"); }
};

TEST_F(InViewTest, TheFigurePlaysOnlyAfterItHasBeenOutOfViewOnce) {
    // The view spans x -9.6 to 9.6.
    Build(0);
    e.StepSeconds(3);
    EXPECT_TRUE(Played().empty());
    EXPECT_FALSE(figure->canPlay);
    // At x 12 the figure is beyond the edge at 9.6, which sets canPlay and hides the tail.
    figure->transform()->SetPosition({12, 0, 0});
    e.StepSeconds(1);
    EXPECT_TRUE(figure->canPlay);
    EXPECT_FALSE(arm->gameObject()->activeSelf());
    // Coming back shows the tail, plays once and uses up canPlay, so staying in view for 3 s more
    // adds no second play.
    figure->transform()->SetPosition({5, 0, 0});
    e.StepSeconds(1);
    EXPECT_EQ(Played(), Names{"hd"});
    EXPECT_TRUE(arm->gameObject()->activeSelf());
    EXPECT_FALSE(figure->canPlay);
    e.StepSeconds(3);
    EXPECT_EQ(Played(), Names{"hd"});
}

TEST_F(InViewTest, TheViewEdgesThemselvesCountAsNeitherInNorOut) {
    Build(0);
    // Viewport x 0 is the left edge, where both comparisons must be strict. With canPlay set by
    // hand, counting the edge as inside would start a play, and counting it as outside would hide
    // the tail.
    figure->transform()->SetPosition({engine::Camera::main()->ViewportToWorldPoint({0, 0, 0}).x, 0, 0});
    figure->canPlay = true;
    e.StepSeconds(2);
    EXPECT_TRUE(Played().empty());
    EXPECT_TRUE(figure->canPlay);
    EXPECT_TRUE(arm->gameObject()->activeSelf());
}

}  // namespace
