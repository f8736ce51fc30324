/*
 * Runs VideoPlayer components inside an Engine and checks preparation, playback time, events,
 * address checks and trace records. A player has to be prepared before it plays, and preparation
 * takes a scripted number of frames, so the expected frame counts include those frames. Play
 * starts the preparation itself when it is needed. Tests look at the results through the player's
 * state, its event callbacks, and the shared log and trace that SetUp empties.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/media/Media.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60;

// Matches a fragment of the text at exactly the given level, over everything logged since the last
// Clear; a test that needs a fresh line clears the log first.
bool Logged(const std::string& fragment, LogLevel level) {
    for (const auto& l : LogSink::Get().Lines())
        if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
    return false;
}

class VideoTest : public ::testing::Test {
protected:
    void SetUp() override {
        LogSink::Get().Clear();
        Trace::Get().Clear();
    }

    // The frame count is set before anyone calls Prepare. A negative count makes a player that
    // never becomes ready.
    VideoPlayer* Make(double length, int prepareFrames = 1) {
        auto* v = engine.CreateObject("Logo")->AddComponent<VideoPlayer>();
        v->SetClip(VideoClip::Create("logo", length));
        v->prepareFrames = prepareFrames;
        return v;
    }

    // 1-based step on which the event first fired, 0 if never.
    template <class F>
    int StepUntil(int frames, F&& fired) {
        // The condition is tested after each step, so something already true before the call is
        // still reported as step 1.
        for (int i = 1; i <= frames; ++i) {
            engine.Step(kDt);
            if (fired()) return i;
        }
        return 0;
    }

    Engine engine;
};

TEST_F(VideoTest, PrepareCompletesAfterItsScriptedFramesOrNever) {
    // With 3 the player is ready on step 3 exactly; with -1 all 300 steps pass and StepUntil
    // returns 0.
    for (int frames : {1, 3, 10, -1}) {
        SCOPED_TRACE(frames);
        VideoPlayer* v = Make(2.0, frames);
        int completed = 0;
        v->prepareCompleted.Add("n", [&](VideoPlayer* p) {
            EXPECT_EQ(p, v);
            ++completed;
        });
        v->Prepare();
        EXPECT_TRUE(v->isPreparing());
        int at = StepUntil(300, [&] { return v->isPrepared(); });
        EXPECT_EQ(at, frames < 0 ? 0 : frames);
        EXPECT_EQ(completed, frames < 0 ? 0 : 1);
        // The callback refers to locals of this round, so the player is destroyed before they go
        // out of scope.
        engine.DestroyImmediate(v->gameObject());
    }
}

TEST_F(VideoTest, EndEventComesAtTheLengthOnTheUnscaledClock) {
    VideoPlayer* v = Make(2.0);
    int ends = 0, starts = 0;
    v->loopPointReached.Add("end", [&](VideoPlayer*) { ++ends; });
    v->started.Add("start", [&](VideoPlayer*) { ++starts; });
    // Game time stopped: the video still runs.
    engine.clock().timeScale = 0;
    v->Play();
    // Play has only begun the preparation at this point; playback waits for the next step.
    EXPECT_FALSE(v->isPlaying());
    // Prepared (and started) on step 1; 2 s of frames follow.
    EXPECT_EQ(StepUntil(300, [&] { return ends > 0; }), 121);
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(v->isPlaying());
    EXPECT_DOUBLE_EQ(v->time(), 2.0);
    engine.StepFrames(200);
    EXPECT_EQ(ends, 1);

    // Looping: one end event per length, still playing.
    v->isLooping = true;
    v->Play();
    // 360 frames are 6 s, three lengths of 2 s, so the count goes from 1 to 4.
    engine.StepFrames(360);
    EXPECT_EQ(ends, 4);
    EXPECT_TRUE(v->isPlaying());
}

TEST_F(VideoTest, PauseHoldsStopRewindsAndTimeIsBounded) {
    VideoPlayer* v = Make(3.0);
    v->Play();
    // One frame goes to preparation and the other 30 play 0.5 s.
    engine.StepFrames(31);
    EXPECT_NEAR(v->time(), 0.5, 1e-5);
    v->Pause();
    EXPECT_TRUE(v->isPaused());
    engine.StepFrames(60);
    EXPECT_NEAR(v->time(), 0.5, 1e-5);
    v->Play();
    // The player stayed prepared while paused, so all 30 frames count and the time goes from 0.5
    // to 1.0.
    engine.StepFrames(30);
    EXPECT_NEAR(v->time(), 1.0, 1e-5);

    v->SetTime(9);
    EXPECT_DOUBLE_EQ(v->time(), 3.0);
    EXPECT_TRUE(Logged("is outside 0..", LogLevel::Warning));
    v->SetTime(1.5);
    EXPECT_DOUBLE_EQ(v->time(), 1.5);

    v->Stop();
    EXPECT_DOUBLE_EQ(v->time(), 0);
    EXPECT_FALSE(v->isPlaying());
    EXPECT_FALSE(v->isPrepared());
    std::vector<std::string> calls;
    for (const auto& r : Trace::Get().OfKind(kVideoTraceKind)) calls.push_back(r["call"]);
    // The first Play brings its own Prepare, the resuming one does not, yet both are followed by a
    // started record. Each SetTime leaves a time record, including the one that was cut to the
    // length.
    EXPECT_EQ(calls, (std::vector<std::string>{"Play", "Prepare", "started", "Pause", "Play", "started",
                                               "time", "time", "Stop"}));
}

TEST_F(VideoTest, UrlSourcesUseTheirScriptAndBadUrlsNeverPrepare) {
    // The script gives a length of 1 s and 4 frames of preparation. The length can be read as soon
    // as the address is set, before Prepare.
    MediaSystem::Get().ScriptVideoUrl("https://cdn.example.com/ad.mp4", {1.0, 4});
    auto* v = engine.CreateObject("HouseAd")->AddComponent<VideoPlayer>();
    v->source = VideoSource::Url;
    v->SetUrl("https://cdn.example.com/ad.mp4");
    EXPECT_DOUBLE_EQ(v->length(), 1.0);
    v->Prepare();
    EXPECT_EQ(StepUntil(10, [&] { return v->isPrepared(); }), 4);

    struct Case {
        const char* url;
        bool ok;
    };
    // Accepted are http, https and file addresses, with the scheme in either case, and plain
    // relative paths. Refused are the empty string, other schemes, climbing out with "..", drive
    // paths, and addresses containing spaces, control characters or bytes outside ASCII.
    const Case cases[] = {
        {"https://cdn.example.com/a.mp4", true},
        {"file:///data/logo.mp4", true},
        {"Video/logo.mp4", true},
        {"HTTP://x/y", true},
        {"", false},
        {"javascript:alert(1)", false},
        {"ftp://x/y.mp4", false},
        {"../../etc/passwd", false},
        {"http://x/a b.mp4", false},
        {"http://x/\x01.mp4", false},
        {"C:\\video.mp4", false},
        {"http://x/\xc3\xa9.mp4", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(IsPlayableVideoUrl(c.url), c.ok);
        if (c.ok) continue;
        // Each round names its object Bad, so an error left by the previous round would satisfy
        // the log check below.
        LogSink::Get().Clear();
        auto* bad = engine.CreateObject("Bad")->AddComponent<VideoPlayer>();
        bad->source = VideoSource::Url;
        bad->SetUrl(c.url);
        std::string error;
        bad->errorReceived.Add("e", [&](VideoPlayer*, const std::string& why) { error = why; });
        bad->Play();
        EXPECT_TRUE(Logged("VideoPlayer.Prepare on Bad", LogLevel::Error));
        // The refusal is logged inside Play, but the error event is held back until a later step,
        // so a listener is not called from within Play.
        EXPECT_TRUE(error.empty());
        engine.StepFrames(5);
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(bad->isPrepared());
        EXPECT_FALSE(bad->isPlaying());
        engine.DestroyImmediate(bad->gameObject());
    }

    // No clip at all is the same refusal.
    auto* empty = engine.CreateObject("Empty")->AddComponent<VideoPlayer>();
    LogSink::Get().Clear();
    empty->Play();
    EXPECT_TRUE(Logged("no clip", LogLevel::Error));
}

TEST_F(VideoTest, DisablingStopsAndTheRawImageTargetIsKept) {
    VideoPlayer* v = Make(5.0);
    GameObject* image = engine.CreateObject("Image");
    auto* target = image->AddComponent<VideoPlayer>();  // any component stands for the image
    v->targetRawImage = target;
    v->Play();
    engine.StepFrames(10);
    // Deactivating the object acts at once, without a step: the player stops and rewinds, while
    // its image target stays set.
    v->gameObject()->SetActive(false);
    EXPECT_FALSE(v->isPlaying());
    EXPECT_DOUBLE_EQ(v->time(), 0);
    EXPECT_EQ(v->targetRawImage.Get(), target);
    LogSink::Get().Clear();
    v->Play();
    EXPECT_TRUE(Logged("disabled or its object inactive", LogLevel::Warning));
}

TEST_F(VideoTest, TraceLinesCarryTheClockAndTheVideoTimeApart) {
    VideoPlayer* v = Make(2.0);
    engine.StepFrames(30);
    v->Play();
    // Of the 16 frames one goes to preparation, so the video stands near 15/60 = 0.25 s while the
    // clock has reached 46/60, about 0.77 s. The bounds below only need to tell the two apart.
    engine.StepFrames(16);
    v->Pause();
    auto lines = Trace::Get().OfKind(kVideoTraceKind);
    ASSERT_FALSE(lines.empty());
    const auto& paused = lines.back();
    EXPECT_EQ(paused["call"], "Pause");
    EXPECT_NEAR(paused["time"].get<double>(), 46 * kDt, 1e-4) << "the clock, as on every line";
    EXPECT_GT(paused["videoTime"].get<double>(), 0);
    EXPECT_LT(paused["videoTime"].get<double>(), 0.5);
}

}  // namespace
