/*
 * Checks when load hooks, functions registered with the engine class, run in relation to the
 * waking and starting of a scene's objects. The fixture registers two scenes that each create two
 * logging components; these and the load hooks write to one list, whose order is compared. The
 * hooks are static and shared by engines, so they are cleared before and after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/log/Log.h"

using namespace engine;

namespace {

std::vector<std::string>* g_log = nullptr;

// Does nothing while no log is set, as when the fixture's engine is destroyed after teardown.
void Rec(const std::string& s) {
    if (g_log) g_log->push_back(s);
}

class Hooked : public Component {
public:
    void Awake() override { Rec("awake"); }
    void OnEnable() override { Rec("enable"); }
    void Start() override { Rec("start"); }
};

class LoadHooksTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ClearLoadHooks();
        g_log = &log;
        LogSink::Get().Clear();
        for (const char* name : {"First", "Second"})
            engine.RegisterSceneBuilder(name, [](Scene&) {
                Engine::Current().CreateObject("a")->AddComponent<Hooked>();
                Engine::Current().CreateObject("b")->AddComponent<Hooked>();
                return true;
            });
    }
    void TearDown() override {
        Engine::ClearLoadHooks();
        g_log = nullptr;
    }
    std::vector<std::string> log;
    Engine engine;
};

}  // namespace

TEST_F(LoadHooksTest, RunOnceAfterTheFirstScenesWakesAndBeforeItsStartsInRegistrationOrder) {
    Engine::AddLoadHook([] { Rec("hook1"); });
    Engine::AddLoadHook([] { Rec("hook2"); });
    engine.LoadSceneNow("First");
    engine.Step(1.0f / 60);
    engine.LoadSceneNow("Second");
    engine.Step(1.0f / 60);
    // The first load gives two wakes with enables, then the load hooks, then the starts from the
    // step. The second load has the same pattern without the load hooks, which have already run in
    // this engine.
    EXPECT_EQ(log, (std::vector<std::string>{"awake", "enable", "awake", "enable", "hook1", "hook2", "start", "start",
                                             "awake", "enable", "awake", "enable", "start", "start"}));
}

TEST_F(LoadHooksTest, AsyncFirstLoadRunsThemBeforeItsStarts) {
    Engine::AddLoadHook([] { Rec("hook"); });
    engine.LoadSceneAsync("First", false);
    engine.StepFrames(5);
    ASSERT_TRUE(engine.loadHooksRan());
    auto hook = std::find(log.begin(), log.end(), "hook");
    auto start = std::find(log.begin(), log.end(), "start");
    ASSERT_NE(hook, log.end());
    EXPECT_EQ(std::count(log.begin(), log.end(), "hook"), 1);
    EXPECT_LT(hook - log.begin(), start - log.begin());
    // Both objects must be enabled before the load hook runs, not just the first.
    EXPECT_EQ(std::count(log.begin(), hook, "enable"), 2);
}

TEST_F(LoadHooksTest, KeyedRegistrationReplacesInPlaceAndEveryEngineRunsThemAgain) {
    Engine::AddLoadHook([] { Rec("cache-old"); }, "cache");
    Engine::AddLoadHook([] { Rec("user"); }, "user");
    // The same key takes over the existing slot, so the count stays at 2 and this hook still runs
    // before "user", although it was registered last.
    Engine::AddLoadHook([] { Rec("cache"); }, "cache");
    EXPECT_EQ(Engine::LoadHookCount(), 2u);
    engine.LoadSceneNow("First");
    {
        // A second engine has not yet run the hooks, so its first load runs them once more, even
        // for a scene that creates nothing.
        Engine second;
        second.RegisterSceneBuilder("Empty", [](Scene&) { return true; });
        second.LoadSceneNow("Empty");
    }
    std::vector<std::string> hooks;
    for (const auto& s : log)
        if (s != "awake" && s != "enable" && s != "start") hooks.push_back(s);
    EXPECT_EQ(hooks, (std::vector<std::string>{"cache", "user", "cache", "user"}));
}

TEST_F(LoadHooksTest, MisuseLogsAndChangesNothing) {
    // A null function is refused with an error and not stored.
    Engine::AddLoadHook(nullptr);
    EXPECT_EQ(Engine::LoadHookCount(), 0u);
    engine.LoadSceneNow("First");
    // Registered after this engine's hooks have run, so it gives a warning, and the next load does
    // not call it.
    Engine::AddLoadHook([] { Rec("late"); });
    engine.LoadSceneNow("Second");
    EXPECT_EQ(std::count(log.begin(), log.end(), "late"), 0);
    int errors = 0, warnings = 0;
    for (const auto& l : LogSink::Get().Lines()) {
        if (l.level == LogLevel::Error && l.text.find("AddLoadHook") != std::string::npos) ++errors;
        if (l.level == LogLevel::Warning && l.text.find("AddLoadHook") != std::string::npos) ++warnings;
    }
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(warnings, 1);
}
