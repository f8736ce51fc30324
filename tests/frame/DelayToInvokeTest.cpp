/*
 * Steps a small engine by hand to pin down when each kind of delayed action runs: inside the start
 * call, after some frames, or at the end of the current one. Most tests share an action that
 * counts its calls, and they compare the counter before and after stepping. The later tests cover
 * a missing action or condition, and show that a running wait depends on the object that hosts it
 * and can be stopped through its handle.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Core.h"
#include "frame/CoroutineHelper.h"
#include "frame/CoroutineUtils.h"
#include "frame/DelayToInvoke.h"

using namespace engine;

namespace {

// Hosts coroutines for the tests and lets a test run code from inside an Update, where a frame is
// already in progress.
struct Starter : Component {
    std::function<void(Starter&)> onUpdate;
    void Update() override {
        if (onUpdate) onUpdate(*this);
    }
};

class DelayToInvokeTest : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, so the engine must come before the
    // object it creates, and the object before its component.
    Engine engine;
    GameObject* obj = engine.CreateObject("starter");
    Starter* starter = obj->AddComponent<Starter>();
    int calls = 0;
    CallBack<> action = [this] { ++calls; };
    void Frame() { engine.Step(1.0f / 60); }
    // Frames stepped until the action ran, or -1 after 200 frames.
    int FramesUntilCalled() {
        // The frame is stepped before the counter is read, so 1 means the action ran in the very
        // first frame.
        for (int frames = 1; frames <= 200; ++frames) {
            Frame();
            if (calls > 0) return frames;
        }
        return -1;
    }
};

TEST_F(DelayToInvokeTest, EachFactoryWaitsItsOwnWay) {
    int counter = 0;
    struct Case {
        const char* name;
        std::function<Routine(CallBack<>)> make;
        bool insideStart;  // the action runs before the start call returns
        int frames;        // otherwise, frames stepped until it runs
    };
    // With 1/60 s a frame, 0.1 s is reached in frame 6. A wait of zero or negative seconds still
    // takes one frame, whereas a frame count of zero or less takes none.
    Case cases[] = {
        {"frame 0", [](CallBack<> a) { return DelayToInvoke::DelayToInvokeFrame(a, 0); }, true, 0},
        {"frame -2", [](CallBack<> a) { return DelayToInvoke::DelayToInvokeFrame(a, -2); }, true, 0},
        {"frame 1", [](CallBack<> a) { return DelayToInvoke::DelayToInvokeFrame(a, 1); }, false, 1},
        {"frame 3", [](CallBack<> a) { return DelayToInvoke::DelayToInvokeFrame(a, 3); }, false, 3},
        {"seconds 0", [](CallBack<> a) { return DelayToInvoke::DelayToInvokeDo(a, 0); }, false, 1},
        {"seconds -1", [](CallBack<> a) { return DelayToInvoke::DelayToInvokeDo(a, -1); }, false, 1},
        {"seconds 0.1", [](CallBack<> a) { return DelayToInvoke::DelayToInvokeDo(a, 0.1f); }, false, 6},
        {"end of frame", [](CallBack<> a) { return DelayToInvoke::DelayToInvokeDoEndFrame(a); }, false, 1},
        {"until true", [](CallBack<> a) { return DelayToInvoke::DelayToInvokeUntil(a, [] { return true; }); },
         false, 1},
        {"until third test",
         [&counter](CallBack<> a) {
             // The condition is first tested in the first stepped frame, then once a frame: the
             // counter reads 1, 2 and 3, so the third frame ends the wait.
             return DelayToInvoke::DelayToInvokeUntil(a, [&counter] { return ++counter >= 3; });
         },
         false, 3},
        {"while false", [](CallBack<> a) { return DelayToInvoke::DelayToInvokeWhile(a, [] { return false; }); },
         false, 1},
        {"while twice true",
         [&counter](CallBack<> a) {
             // True for counts 1 and 2 and false at 3, so this wait also ends in the third frame.
             return DelayToInvoke::DelayToInvokeWhile(a, [&counter] { return ++counter <= 2; });
         },
         false, 3},
    };
    for (auto& c : cases) {
        calls = 0;
        // The two counting conditions share this variable. A 3 left over from the earlier row
        // would end the later wait in its first frame.
        counter = 0;
        starter->StartCoroutine(c.make(action));
        if (c.insideStart) {
            EXPECT_EQ(calls, 1) << c.name;
            continue;
        }
        EXPECT_EQ(calls, 0) << c.name << ": must not run inside the start call";
        EXPECT_EQ(FramesUntilCalled(), c.frames) << c.name;
        Frame();
        EXPECT_EQ(calls, 1) << c.name << ": runs once";
    }
}

TEST_F(DelayToInvokeTest, EndOfFrameWaitStartedInAnUpdateRunsInThatFrame) {
    // The two start values differ, so the comparison below fails if neither is ever set.
    long long startFrame = -1, callFrame = -2;
    starter->onUpdate = [&](Starter& s) {
        s.onUpdate = nullptr;
        startFrame = Time::frameCount();
        s.StartCoroutine(DelayToInvoke::DelayToInvokeDoEndFrame([&] { callFrame = Time::frameCount(); }));
    };
    Frame();
    EXPECT_EQ(callFrame, startFrame);
}

TEST_F(DelayToInvokeTest, AnEmptyActionOrConditionEndsQuietly) {
    auto r = starter->StartCoroutine(DelayToInvoke::DelayToInvokeDo(nullptr, 0));
    Frame();
    EXPECT_FALSE(r.IsRunning());
    // Without a condition the routine ends inside the start call, before any frame, and the valid
    // action is not run.
    auto u = starter->StartCoroutine(DelayToInvoke::DelayToInvokeUntil(action, nullptr));
    EXPECT_FALSE(u.IsRunning());
    EXPECT_TRUE(LogSink::Get().Contains("DelayToInvokeUntil: no condition given; the action is dropped", LogLevel::Error));
    EXPECT_EQ(calls, 0);
}

TEST_F(DelayToInvokeTest, PersistentHostOutlivesTheStartersDeactivation) {
    int onHost = 0, onStarter = 0;
    // Both waits last one second, but this one runs on the shared host and the next on the
    // starter. Deactivating the starter's object after one frame ends only the second.
    CoroutineUtils::StartCoroutine_z(DelayToInvoke::DelayToInvokeDo([&] { ++onHost; }, 1));
    starter->StartCoroutine(DelayToInvoke::DelayToInvokeDo([&] { ++onStarter; }, 1));
    Frame();
    obj->SetActive(false);
    engine.StepSeconds(2);
    EXPECT_EQ(onHost, 1);
    EXPECT_EQ(onStarter, 0);

    GameObject* host = engine.FindByPath("Singleton of CoroutineHelper");
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->scene(), engine.persistentScene()) << "the host survives scene loads once started";
}

TEST_F(DelayToInvokeTest, StoppingOnTheHostCancelsAndStoppingTwiceIsHarmless) {
    Coroutine c = CoroutineUtils::StartCoroutine_z(DelayToInvoke::DelayToInvokeDo(action, 0.5f));
    Frame();
    CoroutineUtils::StopCorounine_z(c);
    // One second goes well past the half second at which the stopped action would have run.
    engine.StepSeconds(1);
    EXPECT_EQ(calls, 0);
    CoroutineUtils::StopCorounine_z(c);
    CoroutineUtils::StopCorounine_z({});

    // A wait of zero frames finishes inside the start call, so the handle stopped below belongs to
    // a coroutine that has already ended.
    Coroutine done = CoroutineHelper::StartCoroutineStatic(DelayToInvoke::DelayToInvokeFrame(action, 0));
    EXPECT_EQ(calls, 1);
    CoroutineHelper::StopCoroutineStatic(done);
}

}  // namespace
