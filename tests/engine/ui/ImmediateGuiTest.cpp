/*
 * Drives the immediate-mode GUI through whole engine frames and checks when its pass runs, which
 * button takes a press and what misuse logs. Panels and engine systems append to one shared list,
 * so the order of its entries is the order of the calls. Presses are queued by label from outside
 * the pass and show up as click counts after a later frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/log/Log.h"
#include "engine/ui/ImmediateGui.h"

using namespace engine;

namespace {

// Points at the running fixture's list from SetUp to TearDown. Outside that span it is null and
// Rec records nothing, so no component can write to a list that has been destroyed.
std::vector<std::string>* g_log = nullptr;

class Panel : public Component {
public:
    std::string label = "Go";
    int clicks = 0;
    void LateUpdate() override { Rec("late"); }
    void OnGUI() override {
        Rec("gui");
        if (ImmediateGui::Button({5, 6, 70, 20}, label)) ++clicks;
        ImmediateGui::Button({5, 30, 70, 20}, "Other");
    }
    void Rec(const char* what) {
        if (g_log) g_log->push_back(gameObject()->name() + ":" + what);
    }
};

class Plain : public Component {
public:
    void Update() override {}
};

class ImmediateGuiTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_log = &log;
        LogSink::Get().Clear();
        Trace::Get().Clear();
    }
    void TearDown() override { g_log = nullptr; }
    void Frame() { engine.Step(1.0f / 60); }
    // Returns a count, not a yes or no, so a test can require that a message was logged exactly
    // once.
    static int Logged(LogLevel level, const std::string& part) {
        int n = 0;
        for (const auto& l : LogSink::Get().Lines()) n += l.level == level && l.text.find(part) != std::string::npos;
        return n;
    }
    std::vector<std::string> log;
    Engine engine;
};

}  // namespace

TEST_F(ImmediateGuiTest, OnGuiRunsAfterRenderingOnEnabledComponentsOfActiveObjectsOnly) {
    auto* a = engine.CreateObject("a")->AddComponent<Panel>();
    auto* off = engine.CreateObject("off")->AddComponent<Panel>();
    auto* hidden = engine.CreateObject("hidden")->AddComponent<Panel>();
    engine.CreateObject("plain")->AddComponent<Plain>();
    engine.AddSystem(Phase::Render, [&] { log.push_back("render"); });
    engine.AddSystem(Phase::EndOfFrame, [&] { log.push_back("endOfFrame"); });
    Frame();
    // The three Panels are counted and Plain, which overrides only Update, is not.
    EXPECT_EQ(engine.FrameHookCount(Component::kOnGui), 3u) << "only classes that override OnGUI are listed";
    off->SetEnabled(false);
    hidden->gameObject()->SetActive(false);
    // Drops the first frame's entries, when all three panels still ran, so the comparison below
    // sees the second frame alone.
    log.clear();
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a:late", "render", "a:gui", "endOfFrame"}));
    // The list holds the latest pass only: the first frame drew 3 panels times 2 buttons, the
    // second just the 2 of "a".
    ASSERT_EQ(ImmediateGui::Get().buttons().size(), 2u);
    EXPECT_EQ(ImmediateGui::Get().buttons()[0].label, "Go");
    EXPECT_EQ(ImmediateGui::Get().buttons()[0].rect, Rect(5, 6, 70, 20));
    EXPECT_EQ(ImmediateGui::Get().buttons()[1].label, "Other");
    EXPECT_EQ(ImmediateGui::Get().buttons()[1].frame, 2);
    EXPECT_EQ(a->clicks, 0);
}

TEST_F(ImmediateGuiTest, PressIsTakenOnceByTheFirstButtonOfItsLabelInTheFrameAfter) {
    auto* first = engine.CreateObject("first")->AddComponent<Panel>();
    auto* second = engine.CreateObject("second")->AddComponent<Panel>();
    Frame();
    // Both panels draw a "Go" button, so the label alone does not pick one; the panel created
    // first gets the press.
    ImmediateGui::Press("Go");
    EXPECT_EQ(first->clicks, 0) << "nothing happens inside the press";
    Frame();
    EXPECT_EQ(first->clicks, 1);
    EXPECT_EQ(second->clicks, 0) << "one press, one button";
    Frame();
    EXPECT_EQ(first->clicks, 1) << "a press fires once";
    ASSERT_EQ(Trace::Get().OfKind("gui").size(), 1u);
    EXPECT_EQ(Trace::Get().OfKind("gui")[0]["label"], "Go");
}

TEST_F(ImmediateGuiTest, PressMadeDuringAFrameWaitsForTheNextFramesPass) {
    auto* p = engine.CreateObject("p")->AddComponent<Panel>();
    engine.AddSystem(Phase::Update, [&] {
        // Update of frame 2 comes before that frame's GUI pass, yet the press is held back: clicks
        // is still 0 after frame 2 and becomes 1 in frame 3.
        if (engine.clock().frameCount == 2) ImmediateGui::Press("Go");
    });
    engine.StepFrames(2);
    EXPECT_EQ(p->clicks, 0);
    Frame();
    EXPECT_EQ(p->clicks, 1);
}

TEST_F(ImmediateGuiTest, MisuseLogsAndDoesNothing) {
    engine.CreateObject("p")->AddComponent<Panel>()->label = "Go";
    EXPECT_FALSE(ImmediateGui::Button({0, 0, 10, 10}, "Outside"));
    EXPECT_EQ(Logged(LogLevel::Error, "called outside OnGUI"), 1);
    ImmediateGui::Press("");
    EXPECT_EQ(Logged(LogLevel::Error, "no label"), 1);
    EXPECT_EQ(ImmediateGui::Get().pendingPresses(), 0u);
    // An unknown label is accepted here and is found to match nothing only once a pass has run;
    // the press is then dropped with a warning instead of staying queued.
    ImmediateGui::Press("Nobody");
    Frame();
    EXPECT_EQ(Logged(LogLevel::Warning, "no button 'Nobody'"), 1);
    EXPECT_EQ(ImmediateGui::Get().pendingPresses(), 0u);
}
