/*
 * Drives a PlayableDirector through an Engine frame by frame and checks its time, state, stop
 * events and trace records. The fixture gives each test a director holding a 2 second asset; a
 * test plays it, steps the engine and compares the director's time with the time stepped. The log
 * and the trace are reached through process-wide accessors, so SetUp empties them before a test
 * counts what they hold.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/media/Media.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60;

class TimelineTest : public ::testing::Test {
protected:
    void SetUp() override {
        LogSink::Get().Clear();
        Trace::Get().Clear();
        director = engine.CreateObject("Title")->AddComponent<PlayableDirector>();
        director->SetPlayableAsset(TimelineAsset::Create("title", 2.0));
    }
    // Records pile up from SetUp onwards, so a caller compares the whole sequence of calls, not
    // just the latest one.
    static std::vector<std::string> Calls() {
        std::vector<std::string> out;
        for (const auto& r : Trace::Get().OfKind(kTimelineTraceKind)) out.push_back(r["call"]);
        return out;
    }

    Engine engine;
    // Not owned here: it points at a component of an object created in the engine.
    PlayableDirector* director = nullptr;
};

TEST_F(TimelineTest, StopReturnsToTheOpeningPoseAndTheNextPlayRunsThrough) {
    EXPECT_DOUBLE_EQ(director->duration(), 2.0);
    director->Play();
    engine.StepSeconds(0.1f);
    EXPECT_NEAR(director->time(), 0.1, 1e-4);
    director->Stop();
    EXPECT_DOUBLE_EQ(director->time(), 0);
    EXPECT_EQ(director->state(), PlayState::Paused);
    engine.StepFrames(30);
    EXPECT_DOUBLE_EQ(director->time(), 0);

    director->Play();
    // 119 frames of 1/60 s come to about 1.983 s, just short of the end; the single step below is
    // the 120th and lands on 2.0.
    engine.StepFrames(119);
    EXPECT_LT(director->time(), 2.0);
    engine.Step(kDt);
    // Held at the end, still playing.
    EXPECT_DOUBLE_EQ(director->time(), 2.0);
    EXPECT_EQ(director->state(), PlayState::Playing);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Play", "Stop", "Play"}));
}

TEST_F(TimelineTest, PauseHoldsAndPlayResumesFromTheHeldTime) {
    director->Play();
    engine.StepFrames(30);
    director->Pause();
    engine.StepFrames(30);
    EXPECT_NEAR(director->time(), 0.5, 1e-5);
    director->Play();
    engine.StepFrames(30);
    EXPECT_NEAR(director->time(), 1.0, 1e-5);
}

TEST_F(TimelineTest, WrapModeDecidesTheEnd) {
    struct Case {
        DirectorWrapMode mode;
        double time;
        PlayState state;
        int stops;
    };
    const Case cases[] = {
        {DirectorWrapMode::Hold, 2.0, PlayState::Playing, 0},
        {DirectorWrapMode::Loop, 0.5, PlayState::Playing, 0},
        {DirectorWrapMode::None, 0.0, PlayState::Paused, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(EnumName(c.mode));
        // Stopping before the listener is added keeps the end of the previous round's playback out
        // of this round's count.
        director->Stop();
        director->extrapolationMode = c.mode;
        int stops = 0;
        director->stopped.Add("n", [&](PlayableDirector*) { ++stops; });
        director->Play();
        // 150 frames are 2.5 s: Hold stays at 2.0, Loop wraps to 2.5 - 2.0 = 0.5, and None stops
        // by itself and returns to 0.
        engine.StepFrames(150);
        EXPECT_NEAR(director->time(), c.time, 1e-4);
        EXPECT_EQ(director->state(), c.state);
        EXPECT_EQ(stops, c.stops);
        // The listener refers to this round's counter, so it has to go before the counter does.
        director->stopped.Remove("n");
    }
}

TEST_F(TimelineTest, GameTimeFollowsTheTimeScaleAndUnscaledDoesNot) {
    engine.clock().timeScale = 0.5f;
    director->Play();
    // 60 frames are 1 s of real time, which a scale of 0.5 turns into 0.5 s of game time.
    engine.StepFrames(60);
    EXPECT_NEAR(director->time(), 0.5, 1e-5);
    director->Stop();
    director->timeUpdateMode = DirectorUpdateMode::UnscaledGameTime;
    director->Play();
    engine.StepFrames(60);
    EXPECT_NEAR(director->time(), 1.0, 1e-5);
}

TEST_F(TimelineTest, MisuseLogsAndDoesNothing) {
    auto* bare = engine.CreateObject("Bare")->AddComponent<PlayableDirector>();
    bare->Play();
    EXPECT_EQ(bare->state(), PlayState::Paused);
    director->SetTime(5);
    EXPECT_DOUBLE_EQ(director->time(), 2.0);
    int warnings = 0;
    for (const auto& l : LogSink::Get().Lines()) warnings += l.level == LogLevel::Warning;
    // One warning is for playing without an asset, the other for SetTime(5), which is cut to the
    // length of 2.0.
    EXPECT_EQ(warnings, 2);
}

TEST_F(TimelineTest, TraceLinesCarryTheClockAndTheTimelineTimeApart) {
    engine.StepFrames(30);
    director->Play();
    engine.StepFrames(15);
    director->Pause();
    // Play is recorded at clock 30/60 = 0.5 with the timeline at 0; Pause comes 15 frames later,
    // at clock 0.75 and timeline 0.25.
    auto lines = Trace::Get().OfKind(kTimelineTraceKind);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NEAR(lines[1]["time"].get<double>(), 0.75, 1e-4) << "the clock, as on every line";
    EXPECT_NEAR(lines[1]["timelineTime"].get<double>(), 0.25, 1e-4);
    EXPECT_NEAR(lines[0]["time"].get<double>(), 0.5, 1e-4);
    EXPECT_DOUBLE_EQ(lines[0]["timelineTime"].get<double>(), 0);
}

}  // namespace
