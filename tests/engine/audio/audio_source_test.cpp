/*
 * Steps an engine by hand and checks how audio sources keep time, stop, report and warn. The
 * fixture's helper builds an object with a source and a clip, a test then plays and steps it, and
 * the results are read from the source itself, from the sound records in the trace and from
 * warnings in the log. Trace and log are reached through global accessors, so they are emptied
 * before each test. The listener tests reuse the same fixture to check the active count and the
 * master volume.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Core.h"

using namespace engine;

namespace {

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Trace::Get().Clear();
        LogSink::Get().Clear();
    }

    AudioSource* MakeSource(const std::string& name, double length, bool loop = false,
                            Transform* parent = nullptr) {
        GameObject* o = engine.CreateObject(name, parent);
        auto* s = o->AddComponent<AudioSource>();
        // The clip takes the object's name plus "Clip", so a source made as "Chime" is expected in
        // the records as "ChimeClip". The source is not started here; callers do that themselves.
        s->SetClip(AudioClip::Create(name + "Clip", length));
        s->loop = loop;
        return s;
    }

    static std::vector<TraceRecord> Sounds() { return Trace::Get().OfKind(kSoundTraceKind); }
    // Reduces the records to their operation names, so one comparison checks order and count
    // together and an extra record fails the test.
    static std::vector<std::string> Ops() {
        std::vector<std::string> out;
        for (const auto& r : Sounds()) out.push_back(r["op"].get<std::string>());
        return out;
    }
    // Matches a warning of any text since the last clear, so a test that cares about one call must
    // empty the log just before it.
    static bool Warned() {
        for (const auto& l : LogSink::Get().Lines())
            if (l.level == LogLevel::Warning) return true;
        return false;
    }

    Engine engine;
};

TEST_F(AudioSourceTest, NonLoopingSourceEndsOnTheFrameItsTimeReachesTheLength) {
    // Frames after Play until time >= length, in exact arithmetic.
    struct Case {
        double length;
        float dt;
        // The smallest whole n with n * dt >= length, but at least 1: 0.25 / 0.1 = 2.5 gives 3,
        // and a clip of length 0 still takes one frame to end.
        int endFrame;
    };
    // Float steps are not exact: fifty steps of 0.02f add up to slightly less than 1, yet the
    // source must still end on frame 50 and not 51.
    const Case cases[] = {
        {1.0, 1.0f / 60, 60}, {1.0, 0.02f, 50},     {0.5, 1.0f / 30, 15}, {0.3, 0.1f, 3},
        {0.25, 0.1f, 3},      {0.01, 1.0f / 60, 1}, {2.0, 1.0f / 3, 6},   {0.0, 1.0f / 60, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("length " + std::to_string(c.length) + " dt " + std::to_string(c.dt));
        // The trace is emptied for each case because exactly two records, play and end, are
        // expected below.
        Trace::Get().Clear();
        AudioSource* s = MakeSource("Voice", c.length);
        s->Play();
        // Taken right after starting and before any step, so the end record's frame must lie
        // exactly endFrame later.
        long long playFrame = engine.clock().frameCount;
        for (int f = 1; f < c.endFrame; ++f) {
            engine.Step(c.dt);
            ASSERT_TRUE(s->isPlaying()) << "stopped early, frame " << f;
        }
        engine.Step(c.dt);
        EXPECT_FALSE(s->isPlaying());
        EXPECT_FLOAT_EQ(s->time(), 0);
        auto rec = Sounds();
        ASSERT_EQ(rec.size(), 2u);
        EXPECT_EQ(rec[1]["op"], "end");
        EXPECT_EQ(rec[1]["frame"].get<long long>(), playFrame + c.endFrame);
        engine.Destroy(s->gameObject());
        // Destruction is deferred, so a step of zero length carries it out before the next case
        // creates its own source.
        engine.Step(0);
    }
}

TEST_F(AudioSourceTest, LoopingSourceWrapsAndNeverEnds) {
    AudioSource* s = MakeSource("Music", 1.0, true);
    s->Play();
    engine.StepFrames(5, 0.3f);  // 1.5 s
    EXPECT_TRUE(s->isPlaying());
    // 1.5 s played on a 1 s clip leaves 0.5 after one wrap.
    EXPECT_NEAR(s->time(), 0.5, 1e-5);
    engine.StepFrames(5, 0.1f);  // lands on the wrap: reads 0, not the length
    EXPECT_NEAR(s->time(), 0.0, 1e-5);
    // Wrapping adds no record, so the single play entry stands for the whole run.
    EXPECT_EQ(Ops(), (std::vector<std::string>{"play"}));
}

TEST_F(AudioSourceTest, TimeBeyondTheLengthWrapsWhenLoopingAndClampsOtherwise) {
    struct Case {
        bool loop;
        float set;
        float expected;
        bool warns;
    };
    // With a 2 s clip, 5.5 loses two whole lengths and becomes 1.5 when looping, but is cut to 2.0
    // otherwise. Negative and NaN times become 0, and each value that had to be changed gives a
    // warning.
    const Case cases[] = {
        {true, 5.5f, 1.5f, true},     {false, 5.5f, 2.0f, true},  {true, 1.25f, 1.25f, false},
        {false, 1.25f, 1.25f, false}, {false, -1.0f, 0.0f, true}, {false, NAN, 0.0f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.loop ? "loop " : "once ") + std::to_string(c.set));
        // Without this a warning from an earlier case would still be found and the cases that
        // expect none would fail.
        LogSink::Get().Clear();
        AudioSource* s = MakeSource("Clip", 2.0, c.loop);
        s->SetTime(c.set);
        EXPECT_FLOAT_EQ(s->time(), c.expected);
        EXPECT_EQ(Warned(), c.warns);
    }
}

TEST_F(AudioSourceTest, TimeClampedToTheEndStopsTheSourceOnTheNextFrame) {
    AudioSource* s = MakeSource("Clip", 2.0);
    s->Play();
    // The time is cut to the length of 2, and the following step finds the source at its end and
    // records a normal end rather than a stop.
    s->SetTime(9);
    engine.Step(1.0f / 60);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(Ops(), (std::vector<std::string>{"play", "end"}));
}

TEST_F(AudioSourceTest, ClipNoneStopsAndPlayWithoutClipDoesNothing) {
    AudioSource* s = MakeSource("Chime", 3.0);
    s->Play();
    engine.StepFrames(3);
    s->SetClip(nullptr);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0);
    auto rec = Sounds();
    ASSERT_EQ(rec.size(), 2u);
    EXPECT_EQ(rec[1]["op"], "stop");
    // The stop record still names the clip that was just taken away, so it has to be made with the
    // old clip and not the new null one.
    EXPECT_EQ(rec[1]["clip"], "ChimeClip");

    // Emptied so that the warning checked below can only come from playing without a clip.
    LogSink::Get().Clear();
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(Sounds().size(), 2u);
    EXPECT_TRUE(Warned());
}

TEST_F(AudioSourceTest, PlayStopAndEndRecordsCarryClipLoopVolumeAndObjectPath) {
    GameObject* root = engine.CreateObject("Sound");
    AudioSource* s = MakeSource("Channel1", 0.5, true, root->transform());
    s->SetVolume(0.25f);
    s->Play();
    s->Stop();
    // Loop and volume differ between the two playings, which shows that a record carries the
    // settings in force for that playing: 0.25 for the first pair, 1.0 after 1.5 is clamped.
    s->loop = false;
    s->SetVolume(1.5f);  // clamped
    s->Play();
    // 0.6 s goes past the 0.5 s clip, so the second playing finishes by itself and gives the
    // fourth record.
    engine.StepSeconds(0.6f);

    auto rec = Sounds();
    ASSERT_EQ(rec.size(), 4u);
    const char* ops[] = {"play", "stop", "play", "end"};
    const bool loops[] = {true, true, false, false};
    const double volumes[] = {0.25, 0.25, 1.0, 1.0};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rec[i]["op"], ops[i]);
        EXPECT_EQ(rec[i]["clip"], "Channel1Clip");
        EXPECT_EQ(rec[i]["loop"], loops[i]);
        EXPECT_DOUBLE_EQ(rec[i]["volume"].get<double>(), volumes[i]);
        // The object is given by its path from the root, parent first, not by its bare name.
        EXPECT_EQ(rec[i]["object"], "Sound/Channel1");
    }
}

TEST_F(AudioSourceTest, AdvancesByUnscaledTimeWhileGameTimeIsFrozen) {
    AudioSource* s = MakeSource("Clip", 0.5);
    s->Play();
    // With a scale of 0 game time stands still, but the source must still gain 15 / 60 = 0.25 s in
    // the first batch and reach its 0.5 s end in the second.
    engine.clock().timeScale = 0;
    engine.StepFrames(15, 1.0f / 60);
    EXPECT_NEAR(s->time(), 0.25, 1e-5);
    engine.StepFrames(15, 1.0f / 60);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(Ops(), (std::vector<std::string>{"play", "end"}));
}

TEST_F(AudioSourceTest, PauseHoldsTimeAndUnPauseResumes) {
    AudioSource* s = MakeSource("Clip", 1.0);
    s->Play();
    engine.StepFrames(6, 0.05f);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    // These 30 frames make 1.5 s, longer than the whole clip, so a source that kept running while
    // paused could not still read 0.3.
    engine.StepFrames(30, 0.05f);
    EXPECT_NEAR(s->time(), 0.3, 1e-5);
    s->UnPause();
    // Six frames before the pause and 13 after it make 0.95 s; the twentieth frame reaches 1.0 and
    // ends the clip.
    engine.StepFrames(13, 0.05f);
    EXPECT_TRUE(s->isPlaying());
    engine.Step(0.05f);
    EXPECT_FALSE(s->isPlaying());
    // Pausing and resuming leave no records of their own.
    EXPECT_EQ(Ops(), (std::vector<std::string>{"play", "end"}));
}

TEST_F(AudioSourceTest, DisablingTheObjectOrSourceStopsItSilently) {
    AudioSource* a = MakeSource("A", 1.0, true);
    AudioSource* b = MakeSource("B", 1.0, true);
    a->Play();
    b->Play();
    engine.StepFrames(10);
    a->gameObject()->SetActive(false);
    b->SetEnabled(false);
    engine.StepFrames(10);
    for (AudioSource* s : {a, b}) {
        EXPECT_FALSE(s->isPlaying());
        EXPECT_FLOAT_EQ(s->time(), 0);
    }
    // Switching the object back on does not resume the sound; it has to be played again.
    a->gameObject()->SetActive(true);
    engine.StepFrames(10);
    EXPECT_FALSE(a->isPlaying());
    // Only the two plays are listed: stopping through a switched-off object or source resets the
    // time but writes no stop record.
    EXPECT_EQ(Ops(), (std::vector<std::string>{"play", "play"}));

    LogSink::Get().Clear();
    b->Play();
    EXPECT_FALSE(b->isPlaying());
    EXPECT_TRUE(Warned());
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysWhenTheObjectBecomesActive) {
    GameObject* o = engine.CreateObject("Ambience");
    // Switched off first, because adding a component to an active object wakes it inside the call,
    // before the clip and the flag could be set.
    o->SetActive(false);
    auto* s = o->AddComponent<AudioSource>();
    s->SetClip(AudioClip::Create("Birds", 4.0));
    s->playOnAwake = true;
    EXPECT_FALSE(s->isPlaying());
    o->SetActive(true);
    // No step is taken in between, so playing must begin inside the activation itself.
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceTest, DestroyedSourceRecordsNothingFurther) {
    AudioSource* looping = MakeSource("Loop", 1.0, true);
    AudioSource* once = MakeSource("Once", 0.1);
    looping->Play();
    once->Play();
    AudioSystem& system = AudioSystem::Get();
    EXPECT_EQ(system.SourceCount(), 2);
    engine.Destroy(looping->gameObject());
    // One source goes with its whole object and the other as a single component, so both ways out
    // of the audio system are covered.
    engine.Destroy(once);
    engine.StepFrames(30);
    EXPECT_EQ(Ops(), (std::vector<std::string>{"play", "play"}));
    EXPECT_EQ(system.SourceCount(), 0);
    EXPECT_TRUE(system.PlayingSources().empty());
}

TEST_F(AudioSourceTest, StoredSettingsKeepTheirValues) {
    AudioSource* s = MakeSource("Emitter", 1.0);
    s->SetSpatialBlend(1);
    s->rolloffMode = AudioRolloffMode::Linear;
    s->SetMinDistance(10);
    s->SetMaxDistance(20);
    // The first key puts 0.5 at position 0, which is the value read back below. Curves are held
    // per type, so the rolloff curve stays empty.
    s->SetCustomCurve(AudioSourceCurveType::Spread, AnimationCurve({{0, 0.5f, 0, 0}, {10, 0, 0, 0}}));
    s->SetSpatialBlend(3);  // clamped
    EXPECT_FLOAT_EQ(s->spatialBlend(), 1);
    EXPECT_EQ(s->rolloffMode, AudioRolloffMode::Linear);
    EXPECT_FLOAT_EQ(s->minDistance(), 10);
    EXPECT_FLOAT_EQ(s->maxDistance(), 20);
    EXPECT_EQ(s->GetCustomCurve(AudioSourceCurveType::Spread).length(), 2);
    EXPECT_FLOAT_EQ(s->GetCustomCurve(AudioSourceCurveType::Spread).Evaluate(0), 0.5f);
    EXPECT_EQ(s->GetCustomCurve(AudioSourceCurveType::CustomRolloff).length(), 0);
}

// Adds nothing to the base fixture; it gives the listener tests their own suite name while they
// keep the engine and the log check.
class AudioListenerTest : public AudioSourceTest {};

TEST_F(AudioListenerTest, CountsEnabledListenersOnActiveObjectsAndWarnsOnASecond) {
    EXPECT_FALSE(AudioListener::Exists());
    GameObject* cam = engine.CreateObject("Main Camera");
    auto* first = cam->AddComponent<AudioListener>();
    EXPECT_EQ(AudioListener::ActiveCount(), 1);
    EXPECT_FALSE(Warned());

    GameObject* other = engine.CreateObject("Other");
    other->AddComponent<AudioListener>();
    EXPECT_EQ(AudioListener::ActiveCount(), 2);
    EXPECT_TRUE(Warned());

    other->SetActive(false);
    EXPECT_EQ(AudioListener::ActiveCount(), 1);
    first->SetEnabled(false);
    EXPECT_FALSE(AudioListener::Exists());
    // Enabled again so that the count is 1 before the destroy; otherwise the final 0 would show
    // nothing. The other listener's object is still inactive.
    first->SetEnabled(true);
    engine.Destroy(cam);
    engine.Step(0);
    EXPECT_EQ(AudioListener::ActiveCount(), 0);
}

TEST_F(AudioListenerTest, MasterVolumeIsStoredAndClamped) {
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1);
    AudioListener::SetVolume(0.4f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.4f);
    // Volumes below zero are raised to 0.
    AudioListener::SetVolume(-2);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0);
}

}  // namespace
