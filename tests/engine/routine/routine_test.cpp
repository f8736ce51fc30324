/*
 * Runs coroutines on an Engine that the tests step by hand, and reads their progress from a list
 * of strings. StartCoroutine runs a body up to its first wait; later frames resume it once that
 * wait is due. Routines belong to the component that started them, so deactivating or destroying
 * its object ends them. Each test has its own engine, object, host and log, but LogSink is shared,
 * so tests clear it before looking for a message.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Core.h"

using namespace engine;

namespace {

struct Host : Component {};

class RoutineTest : public ::testing::Test {
protected:
    // Members are initialised in the order of declaration, and obj needs engine just as host needs
    // obj, so this order must stay. They are destroyed in reverse: log goes before engine, and a
    // routine still suspended then must not write to it while being torn down.
    Engine engine;
    GameObject* obj = engine.CreateObject("host");
    Host* host = obj->AddComponent<Host>();
    std::vector<std::string> log;
    void Frame() { engine.Step(1.0f / 60); }
};

// Calling this runs none of the body; the text "first" appears once the routine is started. The
// wait is a by-value parameter, so it lives in the coroutine's own frame across the suspension,
// while the log is a pointer and must outlive the routine.
Routine Steps(std::vector<std::string>* log, Wait w) {
    log->push_back("first");
    co_await std::move(w);
    log->push_back("second");
}

// The name is taken by value because callers pass temporaries: a reference would dangle by the
// time the wait ends.
Routine Named(std::vector<std::string>* log, std::string name, float seconds) {
    co_await WaitForSeconds(seconds);
    log->push_back(name);
}

}  // namespace

TEST_F(RoutineTest, FirstStepRunsInsideStart) {
    host->StartCoroutine(Steps(&log, NextFrame()));
    EXPECT_EQ(log, std::vector<std::string>{"first"});
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
}

TEST_F(RoutineTest, WaitsResumeOnTheFrameTheyAreDue) {
    struct Case {
        const char* name;
        std::function<Wait()> make;
        int framesUntilResume;  // frames stepped before "second" appears
    };
    int counter = 0;
    // Waits of no or negative time still cost one frame. 0.1 s is due on frame 6, as 6 * 1/60 =
    // 0.1, so rounding in the summed time must not push it to frame 7. The counter case shows that
    // a predicate is tested once per frame: it reads 1, 2, then 3, and resumes on the third.
    Case cases[] = {
        {"next frame", [] { return NextFrame(); }, 1},
        {"three frames", [] { return WaitForFrames(3); }, 3},
        {"zero seconds", [] { return WaitForSeconds(0); }, 1},
        {"negative seconds", [] { return WaitForSeconds(-1); }, 1},
        {"0.1 s at 60 fps", [] { return WaitForSeconds(0.1f); }, 6},
        {"until already true", [] { return WaitUntil([] { return true; }); }, 1},
        {"while already false", [] { return WaitWhile([] { return false; }); }, 1},
        {"until counter", [&counter] { return WaitUntil([&counter] { return ++counter >= 3; }); }, 3},
    };
    for (auto& c : cases) {
        log.clear();
        counter = 0;
        host->StartCoroutine(Steps(&log, c.make()));
        EXPECT_EQ(log.size(), 1u) << c.name << ": never resumes inside the start call";
        int frames = 0;
        // The bound of 100 turns a routine that never resumes into a failed check instead of an
        // endless loop.
        while (log.size() < 2 && frames < 100) {
            Frame();
            ++frames;
        }
        EXPECT_EQ(frames, c.framesUntilResume) << c.name;
    }
}

TEST_F(RoutineTest, PredicateIsFirstTestedOnTheFrameAfterStart) {
    int calls = 0;
    host->StartCoroutine(Steps(&log, WaitUntil([&] {
        ++calls;
        return true;
    })));
    EXPECT_EQ(calls, 0);
    Frame();
    EXPECT_EQ(calls, 1);
}

TEST_F(RoutineTest, DueRoutinesResumeInOrderOfBeginningTheirWait) {
    auto* other = engine.CreateObject("other")->AddComponent<Host>();
    host->StartCoroutine(Named(&log, "a", 1.0f));
    other->StartCoroutine(Named(&log, "b", 1.0f));
    host->StartCoroutine(Named(&log, "c", 1.0f));
    engine.StepSeconds(1.05f);
    // The three waits end together on two hosts. Resuming host by host would give a, c, b.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(RoutineTest, StopsWhenHostObjectDeactivatesButNotWhenComponentDisabled) {
    host->StartCoroutine(Named(&log, "kept", 0.05f));
    host->SetEnabled(false);
    engine.StepSeconds(0.1f);
    EXPECT_EQ(log, std::vector<std::string>{"kept"});
    host->SetEnabled(true);
    log.clear();
    host->StartCoroutine(Named(&log, "dropped", 0.05f));
    obj->SetActive(false);
    // Reactivating before any frame is stepped shows that the routine ends at the deactivation
    // itself: it is neither paused nor dropped later by a step that finds the object inactive.
    obj->SetActive(true);
    engine.StepSeconds(0.2f);
    EXPECT_TRUE(log.empty());
}

TEST_F(RoutineTest, StartingOnInactiveObjectLogsAndDoesNotRun) {
    obj->SetActive(false);
    LogSink::Get().Clear();
    Coroutine c = host->StartCoroutine(Steps(&log, NextFrame()));
    // The refusal gives an empty handle, and not even the part before the first wait runs.
    EXPECT_FALSE(c);
    EXPECT_TRUE(log.empty());
    ASSERT_FALSE(LogSink::Get().Lines().empty());
    EXPECT_EQ(LogSink::Get().Lines().back().level, LogLevel::Error);
}

TEST_F(RoutineTest, RoutineOnPersistentHostSurvivesStarterDeactivation) {
    GameObject* keeper = engine.CreateObject("keeper");
    engine.DontDestroyOnLoad(keeper);
    auto* persistent = keeper->AddComponent<Host>();
    // What counts is the component StartCoroutine is called on. The keeper owns this routine, so
    // switching off obj leaves it alone.
    persistent->StartCoroutine(Named(&log, "done", 0.1f));
    obj->SetActive(false);
    engine.StepSeconds(0.2f);
    EXPECT_EQ(log, std::vector<std::string>{"done"});
}

TEST_F(RoutineTest, StopByHandleNameAndAllNeverRunsPendingAction) {
    Coroutine a = host->StartCoroutine(Named(&log, "a", 0.1f));
    // Two routines share the name "B", and stopping by that name ends both.
    host->StartCoroutine(Named(&log, "b", 0.1f), "B");
    host->StartCoroutine(Named(&log, "b2", 0.1f), "B");
    host->StartCoroutine(Named(&log, "c", 0.1f));
    host->StopCoroutine(a);
    host->StopCoroutine(a);  // stopping twice does nothing
    host->StopCoroutine(std::string("B"));
    engine.StepSeconds(0.2f);
    EXPECT_EQ(log, std::vector<std::string>{"c"});
    host->StartCoroutine(Named(&log, "d", 0.1f));
    host->StopAllCoroutines();
    engine.StepSeconds(0.2f);
    // "c" is left from the first half; "d" was stopped before its wait ended and adds nothing.
    EXPECT_EQ(log, std::vector<std::string>{"c"});
}

namespace {
Routine SelfStopping(std::vector<std::string>* log, GameObject* obj) {
    log->push_back("step");
    // This stops the routine from inside its own running step, while StartCoroutine is still on
    // the stack. The coroutine frame must therefore stay alive until the step suspends, or the
    // next line would run on freed memory.
    obj->SetActive(false);
    log->push_back("rest of step");
    co_await NextFrame();
    log->push_back("never");
}
}  // namespace

TEST_F(RoutineTest, DeactivatingOwnHostFinishesCurrentStep) {
    host->StartCoroutine(SelfStopping(&log, obj));
    obj->SetActive(true);
    engine.StepFrames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"step", "rest of step"}));
}

namespace {
Routine Inner(std::vector<std::string>* log) {
    log->push_back("inner start");
    co_await WaitForFrames(2);
    log->push_back("inner end");
}
Routine Outer(std::vector<std::string>* log) {
    // Awaiting a routine runs its first step at once, so "inner start" is logged inside
    // StartCoroutine. When the inner one ends after two frames, the outer one goes on in that same
    // frame, with no extra frame between them.
    co_await Inner(log);
    log->push_back("outer resumed");
}
Routine EndOfFrame(std::vector<std::string>* log) {
    co_await WaitForEndOfFrame();
    log->push_back("end of frame");
}
struct LateProbe : Component {
    std::vector<std::string>* log = nullptr;
    void LateUpdate() override { log->push_back("late"); }
};
}  // namespace

TEST_F(RoutineTest, AwaitingAnotherRoutineResumesAfterItEnds) {
    host->StartCoroutine(Outer(&log));
    EXPECT_EQ(log, std::vector<std::string>{"inner start"});
    engine.StepFrames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"inner start", "inner end", "outer resumed"}));
}

TEST_F(RoutineTest, EndOfFrameRunsAfterLateUpdate) {
    auto* p = engine.CreateObject("late")->AddComponent<LateProbe>();
    // LateUpdate writes through this pointer without a check, so it must be set before the first
    // frame.
    p->log = &log;
    Frame();
    log.clear();
    host->StartCoroutine(EndOfFrame(&log));
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"late", "end of frame"}));
}

TEST_F(RoutineTest, ARoutineIsSingleUse) {
    Routine r = Steps(&log, NextFrame());
    host->StartCoroutine(std::move(r));
    LogSink::Get().Clear();
    // `r` was moved from by the first start, so this one receives an empty routine and returns an
    // empty handle. The single log line is the "first" of the earlier start.
    Coroutine again = host->StartCoroutine(std::move(r));
    EXPECT_FALSE(again);
    EXPECT_EQ(log.size(), 1u);
    Routine fresh = Steps(&log, NextFrame());
    fresh.Reset();
    EXPECT_TRUE(LogSink::Get().Contains("NotSupportedException: a routine cannot be rewound", LogLevel::Error));
}

TEST_F(RoutineTest, DestroyingHostStopsItsRoutines) {
    host->StartCoroutine(Named(&log, "x", 0.05f));
    engine.Destroy(obj);
    engine.StepSeconds(0.2f);
    EXPECT_TRUE(log.empty());
}

namespace {
// Has no std::exception base, so a handler for that type cannot catch it and the engine needs a
// catch-all as well.
struct NotAStdException {};

Routine Throws(bool standard) {
    // Waiting first makes the throw happen during an engine step and not inside StartCoroutine.
    co_await NextFrame();
    if (standard) throw std::runtime_error("the jar is empty");
    throw NotAStdException{};
}
}  // namespace

TEST_F(RoutineTest, AThrowingRoutineLogsWhatItThrewAndStops) {
    struct Case {
        bool standard;
        const char* text;
    };
    for (const Case& c : {Case{true, "the jar is empty"}, Case{false, "an exception that is not a std::exception"}}) {
        SCOPED_TRACE(c.text);
        LogSink::Get().Clear();
        Coroutine running = host->StartCoroutine(Throws(c.standard));
        Frame();
        EXPECT_TRUE(LogSink::Get().Contains(std::string("Routine raised an exception; it is stopped: ") + c.text,
                                            LogLevel::Error));
        EXPECT_FALSE(running.IsRunning());
        // One more frame shows that the engine still steps after the failure; the next case also
        // reuses the same host.
        Frame();
    }
}

namespace {
// Starts a routine from inside a frame phase, once.
class Starter : public Component {
public:
    std::function<Routine()> make;
    bool late = false;
    void Update() override {
        if (!late) Go();
    }
    void LateUpdate() override {
        if (late) Go();
    }

private:
    void Go() {
        if (!make) return;
        // `make` is emptied before the start, so later frames find nothing to do. The explicit
        // null is needed because a moved-from std::function is left in an unspecified state. The
        // callable dies when this returns, so the routine must not rely on its captures;
        // SleepThenNote takes its arguments by value.
        auto m = std::move(make);
        make = nullptr;
        StartCoroutine(m());
    }
};

Routine SleepThenNote(float seconds, long long* resumedAt) {
    co_await WaitForSeconds(seconds);
    *resumedAt = Time::frameCount();
}
}  // namespace

// The routine phase comes after the update pass, and a wait of no or little
// time begun in that pass must still not end in the same frame.
TEST_F(RoutineTest, ASecondsWaitBegunMidFrameNeverEndsInThatFrame) {
    struct Case {
        const char* name;
        float seconds;
        bool late;
        long long framesLater;
    };
    // The last wait is about 0.0332 s, just short of two frames of 0.0167 s. Counting the time of
    // the frame it began in would end it one frame early.
    const Case cases[] = {
        {"no time, from update", 0, false, 1},
        {"less than a frame, from update", 0.001f, false, 1},
        {"no time, from late update", 0, true, 1},
        {"two frames, from update", 2.0f / 60 - 1e-4f, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starters from earlier cases stay in the engine but are idle, as their `make` is already
        // empty.
        auto* starter = engine.CreateObject("starter")->AddComponent<Starter>();
        Frame();
        long long resumedAt = -1;
        starter->late = c.late;
        starter->make = [&] { return SleepThenNote(c.seconds, &resumedAt); };
        Frame();
        long long begun = engine.clock().frameCount;
        EXPECT_EQ(resumedAt, -1);
        for (long long i = 0; i < c.framesLater; ++i) Frame();
        EXPECT_EQ(resumedAt, begun + c.framesLater);
    }
}

// Many sleepers, stopped and running, wake in order of beginning their wait.
TEST_F(RoutineTest, SleepersWakeInOrderOfBeginningTheirWait) {
    std::vector<Coroutine> running;
    for (int i = 0; i < 100; ++i)
        running.push_back(host->StartCoroutine(Named(&log, std::to_string(i), (i % 3) * 0.01f)));
    for (int i = 0; i < 100; i += 2) host->StopCoroutine(running[i]);
    engine.StepSeconds(0.1f);
    // 0 s and 0.01 s are both due in the first frame (1/60 s), 0.02 s in the second.
    std::vector<std::string> expected;
    // Order of starting beats length of sleep within a frame: 1 sleeps 0.01 s and 3 sleeps 0 s,
    // yet 1 comes first. The list begins 1, 3, 7, 9, and the second group begins 5, 11, 17.
    for (int i = 1; i < 100; i += 2)
        if (i % 3 != 2) expected.push_back(std::to_string(i));
    for (int i = 1; i < 100; i += 2)
        if (i % 3 == 2) expected.push_back(std::to_string(i));
    EXPECT_EQ(log, expected);
}
