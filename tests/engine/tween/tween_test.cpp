/*
 * Covers the life of a single tween from creation to kill, with a real Engine stepped by hand.
 * Creation applies nothing: the start value is captured at the first advance after the delay, the
 * tween phase of later frames moves the value, and completion normally kills the tween. Handles
 * are light copies that all refer to one tween and go inert once it is gone. The fixture supplies
 * an object on local x and a linear 0 to 1 tween of 60 frames, so expected values are elapsed time
 * over duration. Tests with several cases set x again and end each tween, since leftovers would
 * write to the same property.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60;

bool Logged(LogLevel level, std::string_view fragment) {
    for (const auto& l : LogSink::Get().Lines())
        if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
    return false;
}

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        LogSink::Get().Clear();
        // The default ease is process-wide, so it is set again here in case an earlier test left
        // another one.
        SetDefaultEase(Ease::OutQuad);
    }
    void Frame(int n = 1) { engine.StepFrames(n, kDt); }
    // Frames stepped until `done` holds (at most `limit`).
    int FramesUntil(const std::function<bool()>& done, int limit = 600) {
        int n = 0;
        // The condition is tested first, so 0 means it already held, and a result equal to the
        // limit means it never did.
        while (!done() && n < limit) {
            Frame();
            ++n;
        }
        return n;
    }
    float X() const { return tr->localPosition().x; }
    // Also zeroes y and z.
    void SetX(float x) { tr->SetLocalPosition({x, 0, 0}); }
    // 0 -> 1 on local x, linear, unless told otherwise.
    Tween MoveX(float to = 1, float duration = 1) { return tween::LocalMoveX(tr, to, duration).SetEase(Ease::Linear); }

    // Declared ahead of the object pointers, whose initialisers need it.
    Engine engine;
    GameObject* go = engine.CreateObject("mover");
    Transform* tr = go->transform();
    std::vector<std::string> events;
};

// Records the x it sees in its own update hooks, and starts a tween from Update when asked.
struct Watcher : Component {
    // Has to be set before the first frame, because LateUpdate dereferences it.
    Transform* target = nullptr;
    std::function<void()> startInUpdate;
    std::vector<float> seenInLateUpdate;
    void Update() override {
        // Cleared after the call, so the hook runs in one Update and not in the following ones.
        if (startInUpdate) {
            startInUpdate();
            startInUpdate = nullptr;
        }
    }
    // Runs after the frame's tween phase and so records what that phase has just written.
    void LateUpdate() override { seenInLateUpdate.push_back(target->localPosition().x); }
};

}  // namespace

// ---- creation and the first advance ----

TEST_F(TweenTest, CreatingATweenInUpdateAppliesNothingUntilTheNextFramesTweenPhase) {
    auto* w = engine.CreateObject("watcher")->AddComponent<Watcher>();
    w->target = tr;
    Frame();  // the watcher starts
    w->startInUpdate = [&] { MoveX(6, 0.1f); };
    // Drops the sample from the frame in which the watcher started, leaving one for the creating
    // frame and one for the next.
    w->seenInLateUpdate.clear();
    Frame();
    Frame();
    ASSERT_EQ(w->seenInLateUpdate.size(), 2u);
    EXPECT_EQ(w->seenInLateUpdate[0], 0.0f) << "the creating frame's tween phase must not advance it";
    // The expected value is 6 * (1/60) / 0.1 = 1. Two frames' worth would mean that the creating
    // frame had advanced it as well.
    EXPECT_NEAR(w->seenInLateUpdate[1], 6 * kDt / 0.1f, 1e-4f) << "one frame's worth in the next frame";
}

TEST_F(TweenTest, StartValueIsCapturedAtTheFirstAdvanceAfterTheDelay) {
    struct Case {
        const char* name;
        float delay;
        int framesBeforeMoving;  // the object is moved to x = 4 after this many frames
    };
    const Case cases[] = {
        {"no delay, moved before the first advance", 0, 0},
        {"moved during the delay", 0.2f, 6},
    };
    for (const Case& c : cases) {
        SetX(0);
        Tween t = MoveX(10, 1).SetDelay(c.delay);
        EXPECT_EQ(X(), 0.0f) << c.name << ": creation applies nothing";
        Frame(c.framesBeforeMoving);
        EXPECT_EQ(X(), 0.0f) << c.name;
        SetX(4);
        // Steps the rest of the delay plus half the duration; for the second case that is 0.2 -
        // 0.1 + 0.5 = 0.6 s.
        engine.StepSeconds(c.delay - c.framesBeforeMoving * kDt + 0.5f);
        // One frame moves x by 6 / 60 = 0.1, so the tolerance allows the first advance to slip by
        // a frame.
        EXPECT_NEAR(X(), 7, 0.15f) << c.name << ": halfway from 4 to 10";
        // The tween is only halfway and would otherwise keep writing x during the next case.
        t.Kill();
    }
}

TEST_F(TweenTest, ZeroDurationCompletesInTheNextTweenPhaseBeforeRoutines) {
    // The initial phase and the frame of -1 are values that a correct run cannot leave behind, so
    // a callback that never fires fails the checks.
    Phase phaseAtComplete = Phase::Clocks;
    long long frameAtComplete = -1;
    long long created = engine.clock().frameCount;
    tween::LocalMoveX(tr, 3, 0).OnComplete([&] {
        phaseAtComplete = engine.currentPhase();
        frameAtComplete = engine.clock().frameCount;
    });
    EXPECT_EQ(X(), 0.0f);
    Frame();
    EXPECT_EQ(X(), 3.0f);
    EXPECT_EQ(frameAtComplete, created + 1);
    EXPECT_EQ(phaseAtComplete, Phase::Tweens);
}

TEST_F(TweenTest, TweenCreatedInsideATweenCallbackStartsTheFrameAfter) {
    GameObject* other = engine.CreateObject("other");
    Tween second;
    // The new tween is made while the manager is in the middle of its tween phase, and must not be
    // picked up by that same pass.
    tween::LocalMoveX(tr, 1, 0).OnComplete([&] { second = tween::LocalMoveX(other->transform(), 1, 1); });
    Frame();
    ASSERT_TRUE(second.IsActive());
    EXPECT_EQ(other->transform()->localPosition().x, 0.0f);
    Frame();
    EXPECT_GT(other->transform()->localPosition().x, 0.0f);
}

// ---- kill and complete ----

TEST_F(TweenTest, KillNeverRunsOnCompleteAndKillTrueCompletesFirst) {
    struct Case {
        bool complete;
        std::vector<std::string> expected;
        float endX;
    };
    // The -1 is never compared; a plain kill is checked against the x read just before it.
    const Case cases[] = {
        {false, {"kill"}, -1},
        {true, {"complete", "kill"}, 1},
    };
    for (const Case& c : cases) {
        SetX(0);
        events.clear();
        Tween t = MoveX().OnComplete([&] { events.push_back("complete"); }).OnKill([&] { events.push_back("kill"); });
        Frame(10);
        float before = X();
        t.Kill(c.complete);
        EXPECT_EQ(events, c.expected) << "complete=" << c.complete;
        EXPECT_FALSE(t.IsActive());
        EXPECT_EQ(X(), c.complete ? c.endX : before);
        // More than the 50 frames that were left, so a completion still pending would show up.
        Frame(70);
        EXPECT_EQ(events, c.expected) << "nothing more after the kill";
    }
}

TEST_F(TweenTest, CompleteJumpsToTheEndOfAllLoops) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        float endX;  // from 0 towards 1
    };
    // An even number of yoyo legs finishes back on the start. Incremental shifts each loop by the
    // distance covered, so three loops of 0 to 1 end at 3.
    const Case cases[] = {
        {"once", 1, LoopType::Restart, 1},
        {"restart x3", 3, LoopType::Restart, 1},
        {"yoyo x2 ends at the start", 2, LoopType::Yoyo, 0},
        {"yoyo x4 ends at the start", 4, LoopType::Yoyo, 0},
        {"yoyo x3 ends at the end", 3, LoopType::Yoyo, 1},
        {"incremental x3", 3, LoopType::Incremental, 3},
    };
    for (const Case& c : cases) {
        SetX(0);
        int completes = 0, kills = 0;
        Tween t = MoveX().SetLoops(c.loops, c.type).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
        // Still inside the first loop, so Complete has to skip the remaining loops as well.
        Frame(5);
        t.Complete();
        EXPECT_EQ(X(), c.endX) << c.name;
        EXPECT_EQ(completes, 1) << c.name;
        EXPECT_EQ(kills, 1) << c.name << ": auto-kills after completing";
        EXPECT_FALSE(t.IsActive()) << c.name;
    }
}

TEST_F(TweenTest, CompleteBeforeTheFirstAdvanceStillCapturesTheStart) {
    // A start other than 0 tells a captured value from a default one: two yoyo legs end on the
    // start, which has to read 2.
    SetX(2);
    int completes = 0;
    Tween t = MoveX(5).SetLoops(2, LoopType::Yoyo).SetDelay(1).OnComplete([&] { ++completes; });
    // Called while the delay is still pending, so Complete itself has to capture the start before
    // it can jump.
    t.Complete();
    EXPECT_EQ(X(), 2.0f) << "yoyo x2 lands on the start it captured";
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, CompleteOnAnEndlessTweenIsIgnoredWithALogLine) {
    int completes = 0;
    Tween t = MoveX().SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completes; });
    Frame(5);
    float x = X();
    // There is no last loop to jump to, so the call has to change nothing, not even pause the
    // tween.
    t.Complete();
    EXPECT_TRUE(Logged(LogLevel::Info, "endless"));
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(X(), x);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsPlaying());
    // The completion part is skipped for the same reason, but the kill still goes through.
    t.Kill(true);
    EXPECT_FALSE(t.IsActive()) << "Kill(true) still kills it";
    EXPECT_EQ(completes, 0);
}

// ---- callbacks ----

TEST_F(TweenTest, CallbacksFireInOrderAndOnStartWaitsForTheDelay) {
    // Counted up before each step, so that a callback sees the number of the frame it runs in.
    int frame = 0, startFrame = -1;
    Tween t = MoveX(1, 0.05f)
                  .SetDelay(0.5f)
                  .SetLoops(2)
                  .OnStart([&] {
                      events.push_back("start");
                      startFrame = frame;
                  })
                  .OnUpdate([&] { events.push_back("update"); })
                  .OnStepComplete([&] { events.push_back("step"); })
                  .OnComplete([&] { events.push_back("complete"); })
                  .OnKill([&] { events.push_back("kill"); });
    // The cap keeps the test finite if the tween never ends.
    while (t.IsActive() && frame < 200) {
        ++frame;
        Frame();
    }
    // 0.5 s is 30 frames; one frame of slack covers the rounding of the summed delay.
    EXPECT_NEAR(startFrame, 30, 1) << "after the 0.5 s delay, not at creation";
    // Must stop the test if it fails, because the iterator end() - 4 below is invalid on a shorter
    // list.
    ASSERT_GE(events.size(), 5u);
    EXPECT_EQ(events.front(), "start");
    EXPECT_EQ(std::vector<std::string>(events.end() - 4, events.end()),
              (std::vector<std::string>{"update", "step", "complete", "kill"}));
    // The last loop reports its step too, just before OnComplete, so two loops give two steps.
    EXPECT_EQ(std::count(events.begin(), events.end(), "step"), 2);
    EXPECT_EQ(std::count(events.begin(), events.end(), "start"), 1);
}

TEST_F(TweenTest, SettingOnCompleteReplacesThePreviousOne) {
    MoveX(1, 0.1f).OnComplete([&] { events.push_back("first"); }).OnComplete([&] { events.push_back("second"); });
    Frame(10);
    EXPECT_EQ(events, std::vector<std::string>{"second"});
}

TEST_F(TweenTest, CallbacksMayKillOrRestartTheirOwnTween) {
    // Declared separately because the callback captures the handle by reference and uses it long
    // after the assignment.
    Tween killer;
    int updates = 0;
    killer = MoveX().OnUpdate([&] {
        // The tween goes away while its own update callback is running, and none of the 7 frames
        // that follow may call it again.
        if (++updates == 3) killer.Kill();
    });
    Frame(10);
    EXPECT_EQ(updates, 3);
    EXPECT_FALSE(killer.IsActive());

    SetX(0);
    int completes = 0;
    Tween again;
    again = MoveX(1, 0.1f).OnComplete([&] {
        if (++completes == 1) again.Restart();
    });
    // 0.1 s is 6 frames, so the seventh is already the first of the restarted run.
    Frame(7);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(again.IsActive()) << "restarted inside OnComplete, so not auto-killed";
    // The second run ends at frame 12 of the 14 and is left to complete normally.
    Frame(7);
    EXPECT_EQ(completes, 2);
    EXPECT_FALSE(again.IsActive());
}

// ---- loops ----

TEST_F(TweenTest, YoyoFourLegsOfHalfASecondEndsAtTheStartAfterTwoSeconds) {
    SetX(0);
    int completeFrame = -1, frame = 0;
    Tween t = MoveX(1, 0.5f).SetLoops(4, LoopType::Yoyo).OnComplete([&] { completeFrame = frame; });
    std::vector<float> legEnds;
    // Uses the outer variable, not a new one, because OnComplete reads it to record the frame.
    for (frame = 1; frame <= 130; ++frame) {
        Frame();
        if (frame % 30 == 0) legEnds.push_back(X());
    }
    EXPECT_NEAR(completeFrame, 120, 1);
    ASSERT_GE(legEnds.size(), 4u);
    // Linear motion covers 1/30 a frame on a 0.5 s leg, so 0.04 allows the turning point to be one
    // frame off.
    EXPECT_NEAR(legEnds[0], 1, 0.04f);
    EXPECT_NEAR(legEnds[1], 0, 0.04f);
    EXPECT_NEAR(legEnds[2], 1, 0.04f);
    EXPECT_EQ(X(), 0.0f);
}

TEST_F(TweenTest, LoopTypesRepeatAsTheirNamesSay) {
    struct Case {
        const char* name;
        LoopType type;
        float quarterIntoSecondLoop;  // x a quarter into loop 2 of a 0 -> 1 tween
        float end;                    // after three loops
    };
    // At 1.25 s the second loop is at a quarter: restart reads 0.25, yoyo 1 - 0.25, and
    // incremental 1 + 0.25.
    const Case cases[] = {
        {"restart jumps back", LoopType::Restart, 0.25f, 1},
        {"yoyo comes back", LoopType::Yoyo, 0.75f, 1},
        {"incremental adds up", LoopType::Incremental, 1.25f, 3},
    };
    for (const Case& c : cases) {
        SetX(0);
        int steps = 0;
        MoveX(1, 1).SetLoops(3, c.type).OnStepComplete([&] { ++steps; });
        engine.StepSeconds(1.25f);
        EXPECT_NEAR(X(), c.quarterIntoSecondLoop, 0.02f) << c.name;
        engine.StepSeconds(2.0f);
        EXPECT_EQ(X(), c.end) << c.name;
        EXPECT_EQ(steps, 3) << c.name;
    }
}

TEST_F(TweenTest, ZeroLoopsPlaysOnceAndEndlessKeepsGoing) {
    int completes = 0;
    // A loop count of 0 behaves as 1.
    MoveX(1, 0.1f).SetLoops(0).OnComplete([&] { ++completes; });
    Tween endless = MoveX(1, 0.1f).SetLoops(-1, LoopType::Restart);
    // 290 = 48 * 6 + 2, which keeps clear of a loop boundary, so a frame of rounding cannot change
    // the count of 48.
    Frame(290);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(endless.IsPlaying());
    EXPECT_EQ(endless.CompletedLoops(), 48);
}

// ---- options ----

TEST_F(TweenTest, RelativeEndIsTheCapturedStartPlusTheValue) {
    SetX(1);
    MoveX(2, 0.5f).SetRelative();
    SetX(3);  // before the first advance: this is the start it captures
    engine.StepSeconds(0.6f);
    // 3 + 2 = 5. Using the position at creation would give 1 + 2 = 3.
    EXPECT_EQ(X(), 5.0f);
}

TEST_F(TweenTest, FromJumpsAtCreationAndEndsAtTheValueItHad) {
    struct Case {
        const char* name;
        float start, value;
        bool relative;
        float jumpedTo;
    };
    // From swaps the ends: the object jumps to the given value, or to 1 + 2 = 3 when relative, and
    // travels back to where it was.
    const Case cases[] = {
        {"absolute", 0, 5, false, 5},
        {"relative", 1, 2, true, 3},
    };
    for (const Case& c : cases) {
        SetX(c.start);
        MoveX(c.value, 0.5f).From(c.relative);
        EXPECT_EQ(X(), c.jumpedTo) << c.name << ": jumps inside the From call";
        engine.StepSeconds(0.6f);
        EXPECT_EQ(X(), c.start) << c.name;
    }
}

TEST_F(TweenTest, RandomDelayIsDrawnFromTheSharedGenerator) {
    engine.random().InitState(7);
    Tween a = MoveX().SetRandomDelay(1.5f, 2.0f);
    // Seeding again replays the same sequence, so the draw below equals the one SetRandomDelay
    // just took.
    engine.random().InitState(7);
    float expected = Random::Range(1.5f, 2.0f);
    // x leaves 0 on the first advance after the delay, so the frame count measures the delay to
    // within the two frames allowed.
    int frames = FramesUntil([&] { return X() > 0; });
    EXPECT_NEAR(frames * kDt, expected, 2 * kDt);
    a.Kill();
}

TEST_F(TweenTest, FixedUpdateTweensAdvanceOnlyInFixedStepsByTheFixedDelta) {
    GameObject* other = engine.CreateObject("normal");
    MoveX(1, 0.1f).SetUpdate(true);
    tween::LocalMoveX(other->transform(), 1, 0.1f).SetEase(Ease::Linear);
    engine.Step(0.01f);  // no fixed step yet (0.02 s each)
    EXPECT_EQ(X(), 0.0f);
    // The ordinary tween uses frame time: 0.01 / 0.1 = 0.1.
    EXPECT_NEAR(other->transform()->localPosition().x, 0.1f, 1e-4f);
    engine.Step(0.01f);  // one fixed step
    // Advances by the whole 0.02 s fixed step, 0.02 / 0.1 = 0.2, not by the 0.01 s frame that
    // triggered it.
    EXPECT_NEAR(X(), 0.2f, 1e-4f);
    engine.Step(0.05f);  // two fixed steps, 0.01 s left over
    // Two steps add 0.4 to the 0.2. The frame tween has had the whole 0.07 s and reads 0.7, while
    // the fixed one leaves the odd 0.01 s for later.
    EXPECT_NEAR(X(), 0.6f, 1e-4f);
    EXPECT_NEAR(other->transform()->localPosition().x, 0.7f, 1e-4f);
}

namespace {
// Runs `once` in its next FixedUpdate, inside a fixed step.
struct OnceInFixedStep : Component {
    std::function<void()> once;
    void FixedUpdate() override {
        // Cleared right after the call, so it runs in one fixed step even when a frame contains
        // two.
        if (once) once();
        once = nullptr;
    }
};
}  // namespace

TEST_F(TweenTest, FixedTweenMadeInsideAFixedStepWaitsForTheNextStep) {
    auto* starter = engine.CreateObject("starter")->AddComponent<OnceInFixedStep>();
    engine.Step(0.02f);  // the starter starts; fixed updates run from the next step
    starter->once = [&] { MoveX(1, 0.1f).SetUpdate(true); };
    engine.Step(0.02f);  // one step: made in it, so not advanced in it
    EXPECT_EQ(X(), 0.0f);
    engine.Step(0.02f);
    EXPECT_NEAR(X(), 0.2f, 1e-4f);
}

// Frames without fixed-step tweens skip the fixed pass; a tween switched to
// fixed steps inside a fixed step must still be advanced by that step.
TEST_F(TweenTest, ATweenSwitchedToFixedStepsInsideAFixedStepAdvancesFromThatStep) {
    auto* switcher = engine.CreateObject("switcher")->AddComponent<OnceInFixedStep>();
    Tween t = MoveX(1, 1.0f).SetEase(Ease::Linear);
    // Until the switch no tween uses fixed steps, which is the situation in which the fixed pass
    // is skipped.
    for (int i = 0; i < 3; ++i) engine.Step(0.02f);  // advanced by frames only
    float before = X();
    ASSERT_GT(before, 0.0f);
    switcher->once = [&] { t.SetUpdate(true); };
    engine.Step(0.04f);  // two fixed steps, switched in the first one's FixedUpdate
    // Both steps count, 2 * 0.02 over a duration of 1 s. Missing the first would give 0.02, and an
    // extra frame advance would give 0.08.
    EXPECT_NEAR(X(), before + 0.04f, 1e-4f);
}

// ---- control ----

TEST_F(TweenTest, RestartAndRewindGoBackToTheStartAndRunTheDelayAgain) {
    struct Case {
        const char* name;
        bool rewind;
    };
    const Case cases[] = {{"restart", false}, {"rewind", true}};
    for (const Case& c : cases) {
        SetX(0);
        int starts = 0;
        // Auto-kill has to be off, or the tween would be gone after completing and there would be
        // nothing to restart or rewind.
        Tween t = MoveX(1, 0.5f).SetDelay(0.5f).SetAutoKill(false).OnStart([&] { ++starts; });
        engine.StepSeconds(1.1f);
        ASSERT_EQ(X(), 1.0f) << c.name;
        ASSERT_TRUE(t.IsComplete()) << c.name;
        if (c.rewind) t.Rewind();
        else t.Restart();
        EXPECT_EQ(X(), 0.0f) << c.name << ": start values at once";
        EXPECT_EQ(t.IsPlaying(), !c.rewind) << c.name;
        if (c.rewind) {
            // Twice the length of the delay, so a delay that kept counting during the pause would
            // let the tween move here or too soon after Play.
            Frame(60);
            EXPECT_EQ(X(), 0.0f) << "rewound tweens stay paused";
            t.Play();
        }
        // 28 frames are about 0.47 s, just short of the 0.5 s delay.
        Frame(28);
        EXPECT_EQ(X(), 0.0f) << c.name << ": the delay runs again";
        engine.StepSeconds(0.3f);
        EXPECT_GT(X(), 0.0f) << c.name;
        EXPECT_EQ(starts, 2) << c.name << ": OnStart again after the delay";
        // Nothing else ends it with auto-kill off, and it would go on writing x in the second
        // case.
        t.Kill();
    }
}

TEST_F(TweenTest, PauseHoldsAndPlayResumes) {
    Tween t = MoveX();
    Frame(10);
    t.Pause();
    float x = X();
    EXPECT_FALSE(t.IsPlaying());
    // Half a second with no change; the single frame after Play is then enough to move x, so the
    // tween carries on from where it stood.
    Frame(30);
    EXPECT_EQ(X(), x);
    t.Play();
    Frame(1);
    EXPECT_GT(X(), x);
    EXPECT_TRUE(t.IsPlaying());
}

TEST_F(TweenTest, PlayBackwardsReturnsToTheStartWithoutCompleting) {
    int completes = 0;
    Tween t = MoveX(1, 1).SetAutoKill(false).OnComplete([&] { ++completes; });
    Frame(30);
    EXPECT_NEAR(X(), 0.5f, 0.02f);
    t.PlayBackwards();
    // 30 frames lead back to the start, and the other 10 show that it stops there instead of
    // running past.
    Frame(40);
    EXPECT_EQ(X(), 0.0f);
    EXPECT_FALSE(t.IsPlaying()) << "pauses at the start";
    EXPECT_TRUE(t.IsActive());
    // Reaching the start while playing backwards does not count as completing; the later forward
    // run produces the single call.
    EXPECT_EQ(completes, 0);
    t.PlayForward();
    Frame(70);
    EXPECT_EQ(X(), 1.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(t.IsActive()) << "auto-kill is off";
}

TEST_F(TweenTest, WithoutAutoKillATweenSurvivesCompletionAndRestarts) {
    int completes = 0;
    Tween t = MoveX(1, 0.2f).SetAutoKill(false).OnComplete([&] { ++completes; });
    Frame(20);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    // A completed tween that is kept alive stays active but no longer plays.
    EXPECT_FALSE(t.IsPlaying());
    t.Restart();
    EXPECT_EQ(X(), 0.0f);
    Frame(20);
    EXPECT_EQ(X(), 1.0f);
    EXPECT_EQ(completes, 2);
}

TEST_F(TweenTest, ElapsedAndPercentageLeaveOutTheDelay) {
    struct Probe {
        int frames;  // since creation
        float elapsed, elapsedLoop, percentage;
    };
    Tween t = MoveX(1, 1).SetDelay(0.5f).SetLoops(2);
    // Frame 15 is still within the delay. Frame 105 is 1.75 s, less 0.5 s of delay 1.25 s: one
    // whole loop plus 0.25 s, and 1.25 / 2 = 0.625 of the total.
    const Probe probes[] = {
        {15, 0, 0, 0},
        {60, 0.5f, 0.5f, 0.25f},
        {105, 1.25f, 0.25f, 0.625f},
    };
    int done = 0;
    for (const Probe& p : probes) {
        Frame(p.frames - done);
        done = p.frames;
        EXPECT_NEAR(t.Elapsed(), p.elapsed, 1e-3f) << p.frames;
        EXPECT_NEAR(t.Elapsed(false), p.elapsedLoop, 1e-3f) << p.frames;
        EXPECT_NEAR(t.ElapsedPercentage(), p.percentage, 1e-3f) << p.frames;
    }
    // Covers both loops without the 0.5 s delay; passing false gives the length of one loop.
    EXPECT_EQ(t.Duration(), 2.0f);
    EXPECT_EQ(t.Duration(false), 1.0f);
}

// ---- handles ----

TEST_F(TweenTest, NoneAndKilledHandlesAreInert) {
    Tween none;
    EXPECT_FALSE(none.IsActive());
    EXPECT_FALSE(none.IsPlaying());
    none.Kill();
    none.Complete();
    none.Restart();
    // Setters on an empty handle still return something to chain on, and the callback is never
    // run.
    none.SetLoops(3).SetDelay(1).OnComplete([&] { events.push_back("never"); });
    EXPECT_EQ(none.Elapsed(), 0.0f);

    Tween t = MoveX();
    Tween copy = t;
    Frame(5);
    t.Kill();
    float x = X();
    EXPECT_FALSE(copy.IsActive()) << "copies share the tween";
    // None of these calls may bring the tween back, even through a copy made while it was alive.
    copy.Restart();
    copy.Play();
    copy.Complete();
    Frame(5);
    EXPECT_EQ(X(), x);
    EXPECT_TRUE(events.empty());
}

// ---- targets ----

TEST_F(TweenTest, DestroyedTargetKillsTheTweenSilently) {
    int updates = 0;
    Tween t = MoveX().OnUpdate([&] { ++updates; })
                  .OnComplete([&] { events.push_back("complete"); })
                  .OnKill([&] { events.push_back("kill"); });
    Frame(5);
    engine.Destroy(go);
    Frame();  // still alive in this frame's tween phase; gone at the flush
    int seen = updates;
    Frame(3);
    EXPECT_EQ(updates, seen);
    EXPECT_FALSE(t.IsActive());
    // Completing or killing through the stale handle must not run the callbacks late.
    t.Complete();
    t.Kill(true);
    EXPECT_TRUE(events.empty()) << "no callbacks at all";
    // The manager has to let go of the dead tween, not merely stop calling it.
    EXPECT_EQ(TweenManager::Get().ActiveCount(), 0u);
}

TEST_F(TweenTest, TweensKeepRunningWhileTheTargetIsInactive) {
    int completes = 0;
    MoveX(1, 0.5f).OnComplete([&] { ++completes; });
    Frame(5);
    // Deactivating the object is not destroying it: the tween still writes to its transform and
    // completes on time.
    go->SetActive(false);
    engine.StepSeconds(0.5f);
    EXPECT_EQ(X(), 1.0f);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, KillAllTakesTheTargetsTweensAndSequencesHoldingOne) {
    GameObject* other = engine.CreateObject("other");
    Tween a = MoveX();
    Tween b = tween::Scale(tr, 2, 1);
    Tween kept = tween::LocalMoveX(other->transform(), 1, 1);
    Sequence s = tween::NewSequence();
    s.Append(tween::LocalMoveY(tr, 1, 1));
    // Three are counted: the two free tweens and the sequence, whose nested tween is not counted
    // separately.
    EXPECT_EQ(tween::KillAll(go), 3);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
    EXPECT_FALSE(s.IsActive());
    EXPECT_TRUE(kept.IsActive());

    int completes = 0;
    tween::LocalMoveZ(tr, 4, 1).OnComplete([&] { ++completes; });
    // The first call left nothing else on this object, so 1 is just the new tween, and the flag
    // makes it land on its end before it dies.
    EXPECT_EQ(tween::KillAll(go, true), 1);
    EXPECT_EQ(tr->localPosition().z, 4.0f);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, TweensOnTheSamePropertyAreNeverKilledForEachOther) {
    Tween first = MoveX(1, 1);
    Tween second = MoveX(-1, 1);
    // Both write local x on each frame. Starting the second does not stop the first, so callers
    // have to kill the old one themselves.
    Frame(10);
    EXPECT_TRUE(first.IsActive());
    EXPECT_TRUE(second.IsActive());
}

// ---- misuse ----

TEST_F(TweenTest, BadTimesAreLoggedAndTreatedAsZero) {
    // The negative duration is replaced by 0, so the tween still plays and ends in the next tween
    // phase.
    Tween t = tween::LocalMoveX(tr, 2, -1);
    EXPECT_TRUE(Logged(LogLevel::Warning, "not a valid time"));
    Frame();
    EXPECT_EQ(X(), 2.0f) << "plays as a zero-length tween";
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, ZeroDurationEndlessTweenPlaysOnceWithAWarning) {
    int completes = 0;
    tween::LocalMoveX(tr, 2, 0).SetLoops(-1).OnComplete([&] { ++completes; });
    // Steps past the first completion to show that the endless setting does not make it complete
    // again on later frames.
    Frame(3);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(Logged(LogLevel::Warning, "endless tween of zero duration"));
}

TEST(TweenNoEngine, FactoriesLogAndReturnNone) {
    // The test means nothing while an engine exists, so it stops here if an earlier one was left
    // alive.
    ASSERT_FALSE(Engine::HasCurrent());
    LogSink::Get().Clear();
    Tween t = tween::Virtual(0, 1, 1, [](float) {});
    Sequence s = tween::NewSequence();
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(s.IsActive());
    EXPECT_TRUE(Logged(LogLevel::Error, "no engine"));
    // An empty reference is accepted and counts nothing, even without an engine.
    EXPECT_EQ(tween::KillAll(Ref<GameObject>{}), 0);
}

TEST(TweenNoEngine, HandlesOutliveTheirEngine) {
    Tween t;
    {
        // Destroyed at the end of this block, with the tween still active and the handle outside
        // still referring to it.
        Engine e;
        t = tween::Virtual(0, 1, 1, [](float) {});
        EXPECT_TRUE(t.IsActive());
    }
    EXPECT_FALSE(t.IsActive());
    // Calls through the leftover handle have to do nothing, since the engine behind the tween is
    // gone.
    t.Kill();
    t.Complete();
}
