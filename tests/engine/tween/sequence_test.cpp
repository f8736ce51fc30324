/*
 * Builds sequences of tweens, steps a real Engine in frames of 1/60 s, and compares the mover's
 * pose and the recorded callbacks with hand-computed points on the timeline. The fixture owns the
 * engine, one object and the event list, and its helpers make linear tweens so that expected
 * positions are plain fractions of the duration. A sequence takes over the tweens put into it, so
 * they have to be added before either side has started playing. Tests that loop over cases reset
 * the pose between them because all cases move the same object.
 */
#include <gtest/gtest.h>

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

class TweenSequenceTest : public ::testing::Test {
protected:
    void SetUp() override { LogSink::Get().Clear(); }
    void Frame(int n = 1) { engine.StepFrames(n, kDt); }
    // Tests the condition before stepping, so it returns 0 if it already holds. A result equal to
    // the limit means it never held.
    int FramesUntil(const std::function<bool()>& done, int limit = 600) {
        int n = 0;
        while (!done() && n < limit) {
            Frame();
            ++n;
        }
        return n;
    }
    float X() const { return tr->localPosition().x; }
    float Y() const { return tr->localPosition().y; }
    // Folds the angle into a signed range, so that 350 degrees reads as -10 and can be compared
    // with the wiggle's targets.
    float Z() const { return mathf::DeltaAngle(0, tr->localEulerAngles().z); }
    Tween MoveX(float to, float duration) { return tween::LocalMoveX(tr, to, duration).SetEase(Ease::Linear); }
    Tween MoveY(float to, float duration) { return tween::LocalMoveY(tr, to, duration).SetEase(Ease::Linear); }
    Tween TurnZ(float to, float duration) {
        return tween::LocalRotate(tr, {0, 0, to}, duration).SetEase(Ease::Linear);
    }
    // Both legs are relative, so the hop ends at the height it began on, wherever that is: +0.5,
    // then -0.5.
    Sequence Hop() {
        Sequence s = tween::NewSequence();
        s.Append(tween::LocalMoveY(tr, 0.5f, 0.2f).SetRelative().SetEase(Ease::InOutSine))
            .Append(tween::LocalMoveY(tr, -0.5f, 0.15f).SetRelative().SetEase(Ease::InCubic));
        return s;
    }
    // The middle tween swings between -10 and 10. Four yoyo legs bring it back to -10, which is
    // where the last turn to 0 starts.
    Sequence Wiggle() {
        Sequence s = tween::NewSequence();
        s.Append(TurnZ(-10, 0.2f)).Append(TurnZ(10, 0.3f).SetLoops(4, LoopType::Yoyo)).Append(TurnZ(0, 0.3f));
        return s;
    }

    // Must stay above the two pointers, whose initialisers call into it; members are initialised
    // in declaration order.
    Engine engine;
    GameObject* go = engine.CreateObject("mover");
    Transform* tr = go->transform();
    std::vector<std::string> events;
};

}  // namespace

TEST_F(TweenSequenceTest, DurationCountsPlacementNestedLoopsDelaysAndIntervals) {
    struct Case {
        const char* name;
        // Held as a function so that each sequence is made just before it plays, after the pose is
        // reset and the previous one has ended.
        std::function<Sequence()> build;
        float duration;
    };
    // A nested delay counts once and loops multiply the rest: 0.2 + 3 * 0.1 = 0.5. A joined tween
    // shares its predecessor's start, so the longer one decides: max(0.2, 0.5) = 0.5.
    const Case cases[] = {
        {"hop 0.2 + 0.15", [&] { return Hop(); }, 0.35f},
        {"wiggle 0.2 + 0.3 x4 + 0.3", [&] { return Wiggle(); }, 1.7f},
        {"join starts with the tween before",
         [&] { return tween::NewSequence().Append(MoveX(1, 0.2f)).Join(MoveY(1, 0.5f)); }, 0.5f},
        {"insert at a time", [&] { return tween::NewSequence().Append(MoveX(1, 0.2f)).Insert(1.0f, MoveY(1, 0.1f)); },
         1.1f},
        {"interval and callback",
         [&] { return tween::NewSequence().AppendInterval(0.4f).AppendCallback([] {}).Append(MoveX(1, 0.1f)); },
         0.5f},
        {"prepend", [&] { return tween::NewSequence().Append(MoveX(1, 0.2f)).Prepend(MoveY(1, 0.3f)); }, 0.5f},
        {"prepend interval", [&] { return tween::NewSequence().Append(MoveX(1, 0.2f)).PrependInterval(0.3f); },
         0.5f},
        {"nested delay and loops",
         [&] { return tween::NewSequence().Append(MoveX(1, 0.1f).SetDelay(0.2f).SetLoops(3)); }, 0.5f},
        {"nested sequence",
         [&] {
             Sequence inner = tween::NewSequence().Append(MoveX(1, 0.2f)).AppendInterval(0.1f);
             return tween::NewSequence().Append(inner).Append(MoveY(1, 0.1f));
         },
         0.4f},
    };
    for (const Case& c : cases) {
        tr->SetLocalPosition({});
        tr->SetLocalRotation({});
        Sequence s = c.build();
        EXPECT_NEAR(s.Duration(), c.duration, 1e-5f) << c.name;
        int frames = FramesUntil([&] { return !s.IsActive(); });
        // One and a half frames of slack absorb the rounding of summed frame times, which can push
        // the end into the next frame.
        EXPECT_NEAR(frames * kDt, c.duration, 1.5f * kDt) << c.name << ": plays for its duration";
    }
}

TEST_F(TweenSequenceTest, HopRisesThenFallsFromWhereTheRiseEnded) {
    tr->SetLocalPosition({0, 1, 0});
    Sequence s = Hop();
    EXPECT_EQ(Y(), 1.0f) << "nothing applied at creation";
    // 12 frames are the 0.2 s rise and the next 9 the 0.15 s fall. Had the fall captured its start
    // at creation, it would end at 0.5 instead of 1.
    Frame(12);
    EXPECT_NEAR(Y(), 1.5f, 1e-4f);
    Frame(9);
    EXPECT_NEAR(Y(), 1.0f, 1e-5f) << "the fall captured its start at the peak";
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenSequenceTest, WiggleSwingsThroughItsLegsAndSettlesAtZero) {
    Sequence s = Wiggle();
    struct Probe {
        int frame;
        float z;
    };
    // The first turn ends at frame 12 and each 0.3 s leg takes 18 frames, giving 30, 48, 66 and
    // 84. Frame 93 is halfway through the final turn, at -5.
    const Probe probes[] = {{12, -10}, {30, 10}, {48, -10}, {66, 10}, {84, -10}, {93, -5}};
    int done = 0;
    for (const Probe& p : probes) {
        Frame(p.frame - done);
        done = p.frame;
        EXPECT_NEAR(Z(), p.z, 0.1f) << "frame " << p.frame;
    }
    int more = FramesUntil([&] { return !s.IsActive(); });
    EXPECT_NEAR(done + more, 102, 1);
    EXPECT_NEAR(Z(), 0, 1e-4f);
}

TEST_F(TweenSequenceTest, CallbacksFireInTimelineOrderOnEveryLoop) {
    int steps = 0, completes = 0;
    Sequence s = tween::NewSequence();
    s.AppendCallback([&] { events.push_back("begin"); })
        .Append(MoveX(1, 0.1f).OnComplete([&] { events.push_back("moved"); }))
        .InsertCallback(0.05f, [&] { events.push_back("middle"); })
        .AppendCallback([&] { events.push_back("end"); })
        .SetLoops(2)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completes; });
    // 3 frames are 0.05 s, exactly where the inserted callback sits and half of the 0.1 s move.
    Frame(3);
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "middle"}));
    EXPECT_NEAR(X(), 0.5f, 1e-4f);
    Frame(30);
    // "moved" and "end" share the time 0.1 s; the nested tween's own callback comes before the one
    // appended after it.
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "middle", "moved", "end", "begin", "middle", "moved", "end"}));
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenSequenceTest, LoopsRestartOrReverseTheNestedTweens) {
    struct Case {
        const char* name;
        LoopType type;
        float xAt, yAt;  // half a leg into the second loop
    };
    // One loop lasts 0.4 s. At 0.1 s into the second, restart is halfway through the x move with y
    // back at 0, while yoyo stands at 0.4 - 0.1 = 0.3 s on the timeline, with x finished and y
    // halfway.
    const Case cases[] = {
        {"restart replays from the start values", LoopType::Restart, 0.5f, 0},
        {"yoyo plays the timeline backwards", LoopType::Yoyo, 1, 0.5f},
    };
    for (const Case& c : cases) {
        tr->SetLocalPosition({});
        Sequence s = tween::NewSequence().Append(MoveX(1, 0.2f)).Append(MoveY(1, 0.2f)).SetLoops(2, c.type);
        Frame(30);  // 0.5 s: 0.1 s into the second loop
        EXPECT_NEAR(X(), c.xAt, 1e-3f) << c.name;
        EXPECT_NEAR(Y(), c.yAt, 1e-3f) << c.name;
        Frame(20);
        EXPECT_FALSE(s.IsActive()) << c.name;
        float endX = c.type == LoopType::Yoyo ? 0 : 1;
        EXPECT_NEAR(X(), endX, 1e-5f) << c.name;
        EXPECT_NEAR(Y(), endX, 1e-5f) << c.name;
    }
}

TEST_F(TweenSequenceTest, NestedTweensBelongToTheSequence) {
    Tween late = MoveX(1, 0.1f);
    Sequence s = tween::NewSequence().AppendInterval(0.5f).Append(late);
    // 0.25 s is longer than the tween's own 0.1 s, so it would have finished by now if it were
    // running outside the sequence.
    Frame(15);
    EXPECT_EQ(X(), 0.0f) << "a nested tween waits for its place, it does not advance on its own";
    // Both calls are refused with a warning. An accepted delay would have stretched the 0.6 s
    // duration checked below.
    late.Kill();
    late.SetDelay(2);
    EXPECT_TRUE(Logged(LogLevel::Warning, "nested"));
    EXPECT_TRUE(late.IsActive());
    EXPECT_NEAR(s.Duration(), 0.6f, 1e-6f);
    Frame(25);
    EXPECT_EQ(X(), 1.0f);
    EXPECT_FALSE(late.IsActive()) << "killed with its sequence";
}

TEST_F(TweenSequenceTest, AddingARunningTweenOrToAStartedSequenceIsRefused) {
    Tween running = MoveX(1, 1);
    // One advance is what makes the tween count as started and so unfit for nesting.
    Frame();
    Sequence s = tween::NewSequence().Append(MoveY(1, 0.2f));
    s.Append(running);
    EXPECT_TRUE(Logged(LogLevel::Warning, "already started playing"));
    EXPECT_NEAR(s.Duration(), 0.2f, 1e-6f);
    EXPECT_TRUE(running.IsPlaying()) << "still advancing on its own";
    s.Append(Tween{});
    EXPECT_TRUE(Logged(LogLevel::Warning, "none or killed"));
    Frame();
    // Needed because the earlier "already started playing" line also contains the fragment
    // searched for below.
    LogSink::Get().Clear();
    s.AppendInterval(1);
    EXPECT_TRUE(Logged(LogLevel::Warning, "already started"));
    EXPECT_NEAR(s.Duration(), 0.2f, 1e-6f);
}

TEST_F(TweenSequenceTest, KillCompleteAndPauseWorkOnTheWholeSequence) {
    struct Case {
        const char* name;
        std::function<void(Sequence&)> act;
        float x, y;
        std::vector<std::string> events;
        bool active;
    };
    // At 0.25 s the x move is done and the y move is 0.05 s into its 0.2 s, hence (1, 0.25) where
    // the sequence is stopped or held.
    const Case cases[] = {
        {"kill stops where it is, no OnComplete", [](Sequence& s) { s.Kill(); }, 1, 0.25f, {"kill"}, false},
        {"complete lands every nested tween on its end", [](Sequence& s) { s.Complete(); }, 1, 1,
         {"complete", "kill"}, false},
        {"pause holds", [](Sequence& s) { s.Pause(); }, 1, 0.25f, {}, true},
        {"rewind returns to the start values", [](Sequence& s) { s.Rewind(); }, 0, 0, {}, true},
    };
    for (const Case& c : cases) {
        tr->SetLocalPosition({});
        events.clear();
        int callbacks = 0;
        Sequence s = tween::NewSequence()
                         .Append(MoveX(1, 0.2f))
                         .Append(MoveY(1, 0.2f))
                         .AppendCallback([&] { ++callbacks; })
                         .OnComplete([&] { events.push_back("complete"); })
                         .OnKill([&] { events.push_back("kill"); });
        Frame(15);  // 0.25 s
        c.act(s);
        // Long enough to finish the remaining 0.15 s, so a pause or kill that did not hold would
        // show.
        Frame(30);
        EXPECT_NEAR(X(), c.x, 1e-4f) << c.name;
        EXPECT_NEAR(Y(), c.y, 1e-4f) << c.name;
        EXPECT_EQ(events, c.events) << c.name;
        EXPECT_EQ(callbacks, 0) << c.name << ": inserted callbacks are jumped over";
        EXPECT_EQ(s.IsActive(), c.active) << c.name;
        // Ends the paused and rewound sequences before their captured locals go out of scope and
        // the next case moves the same object.
        s.Kill();
    }
}

TEST_F(TweenSequenceTest, RestartAndPlayBackwardsReplayTheNestedTweens) {
    Sequence s = tween::NewSequence().Append(MoveX(1, 0.2f)).Append(MoveY(1, 0.2f)).SetAutoKill(false);
    Frame(30);
    ASSERT_TRUE(s.IsComplete());
    s.PlayBackwards();
    // 0.1 s back from the end at 0.4 s is 0.3 s on the timeline: y is halfway and x has not begun
    // to return.
    Frame(6);
    EXPECT_NEAR(X(), 1, 1e-4f);
    EXPECT_NEAR(Y(), 0.5f, 1e-3f);
    Frame(30);
    EXPECT_NEAR(X(), 0, 1e-5f);
    EXPECT_NEAR(Y(), 0, 1e-5f);
    EXPECT_FALSE(s.IsPlaying());
    s.Restart();
    Frame(18);
    EXPECT_NEAR(X(), 1, 1e-5f);
    EXPECT_NEAR(Y(), 0.5f, 1e-3f);
}

TEST_F(TweenSequenceTest, DestroyingANestedTargetKillsTheSequenceSilently) {
    GameObject* other = engine.CreateObject("other");
    int completes = 0, kills = 0;
    Sequence s = tween::NewSequence()
                     .Append(MoveX(1, 0.2f))
                     .Append(tween::LocalMoveX(other->transform(), 1, 0.2f))
                     .OnComplete([&] { ++completes; })
                     .OnKill([&] { ++kills; });
    Frame(3);
    // The other object's tween would not start until 0.2 s, yet losing its target already ends the
    // whole sequence.
    engine.Destroy(other);
    Frame(40);
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(completes, 0);
    // Unlike an explicit Kill, the loss of a target does not run OnKill either.
    EXPECT_EQ(kills, 0);
    EXPECT_LT(X(), 1.0f) << "stopped when the other object went";
}
