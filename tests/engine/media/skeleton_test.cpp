/*
 * Pins down when skeleton animations start, complete and give way, counted in engine frames. The
 * fixture makes figures from one small data set, and tests put entries on tracks, step the engine
 * and compare the frames on which Complete was raised. A frame runs component updates before media
 * advance, so an entry replaced in an update gets no last completion, and one set inside a
 * completion starts moving the next frame. The later tests cover interface figures, bone
 * followers, trace records and components that wake ahead of the figure beside them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/media/Media.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60;

// Log lines carry the object path; tests look for the telling part.
bool Logged(const std::string& fragment, LogLevel level) {
    for (const auto& l : LogSink::Get().Lines())
        if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
    return false;
}

// Sets an animation from its Update, the phase before media advance.
class Setter : public Component {
public:
    Ref<SkeletonAnimation> target;
    std::string name;
    int track = 0;
    bool armed = false;
    void Update() override {
        // One shot: armed is cleared before the call, so the animation is set in a single frame
        // however long the test steps on.
        if (!armed) return;
        armed = false;
        if (SkeletonAnimation* s = target.Get()) s->state().SetAnimation(track, name, false);
    }
};

class SkeletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        LogSink::Get().Clear();
        Trace::Get().Clear();
        // At 60 frames per second these last 60, 30, 15 and 0 frames, which is where the expected
        // frame numbers below come from.
        data = SkeletonDataAsset::Create("figure",
                                         {{"idle", 1.0f}, {"jump", 0.5f}, {"wave", 0.25f}, {"blink", 0}});
    }

    // Data, name and loop flag are set while the object is off, so the first animation starts on
    // activation with all three in place. That is why setting loop after the name still counts.
    template <class T = SkeletonAnimation>
    T* Make(const std::string& name, std::string initial = {}, bool loop = false,
            Transform* parent = nullptr) {
        GameObject* o = engine.CreateObject(name, parent);
        o->SetActive(false);
        auto* s = o->AddComponent<T>();
        s->SetSkeletonDataAsset(data);
        s->SetAnimationName(initial);
        s->loop = loop;
        o->SetActive(true);
        return s;
    }

    // Frames (1-based, counted from the call) on which the entry completed.
    static std::vector<int> CompletionFrames(Engine& e, const TrackEntryPtr& entry, int frames,
                                             float dt = kDt) {
        // The listener reads the frame counter by reference while the loop steps, so each
        // completion records the frame in progress, and two in one frame record it twice.
        std::vector<int> out;
        int frame = 0;
        entry->Complete.Add("count", [&](TrackEntry*) { out.push_back(frame); });
        for (frame = 1; frame <= frames; ++frame) e.Step(dt);
        return out;
    }

    static bool LoggedError(const std::string& text) { return Logged(text, LogLevel::Error); }

    Engine engine;
    std::shared_ptr<SkeletonDataAsset> data;
};

TEST_F(SkeletonTest, CompletionFiresAtEveryLoopEndOrOnceForANonLoopingEntry) {
    struct Case {
        const char* name;
        bool loop;
        float dt;
        int frames;
        std::vector<int> expected;
    };
    // A completion falls in the first frame that reaches a loop end. For wave at 0.1 s the ends
    // 0.25, 0.5, 0.75 and 1.0 fall in frames 3, 5, 8 and 10. With steps of a third of a second,
    // the third frame runs from about 0.67 to 1.0 and passes both 0.75 and 1.0. The zero-length
    // blink completes on the first frame.
    const Case cases[] = {
        {"jump", false, kDt, 120, {30}},
        {"jump", true, kDt, 120, {30, 60, 90, 120}},
        {"idle", true, 0.02f, 160, {50, 100, 150}},
        {"wave", true, 0.1f, 10, {3, 5, 8, 10}},
        // A long frame crossing two loop ends raises both.
        {"wave", true, 1.0f / 3, 3, {1, 2, 3, 3}},
        {"blink", false, kDt, 10, {1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.loop ? " looping" : " once") + " dt " + std::to_string(c.dt));
        SkeletonAnimation* s = Make("Figure");
        TrackEntryPtr e = s->state().SetAnimation(0, c.name, c.loop);
        ASSERT_TRUE(e);
        std::vector<int> got = CompletionFrames(engine, e, c.frames, c.dt);
        EXPECT_EQ(got, c.expected);
        engine.DestroyImmediate(s->gameObject());
    }
}

TEST_F(SkeletonTest, FinishedNonLoopingEntryStaysCurrentAndReadable) {
    SkeletonAnimation* s = Make("Head");
    TrackEntryPtr e = s->state().SetAnimation(0, "jump", false);
    // Two hundred frames are well past the 30 that jump lasts: the time holds at the 0.5 second
    // end and the single completion is not repeated.
    engine.StepFrames(200);
    EXPECT_EQ(s->state().GetCurrent(0), e);
    EXPECT_EQ(s->animationName(), "jump");
    EXPECT_TRUE(e->isComplete());
    EXPECT_EQ(e->completions(), 1);
    EXPECT_FLOAT_EQ(e->animationTime(), 0.5f);
}

TEST_F(SkeletonTest, CompletionReachesEntryThenStateCarryingTheEntry) {
    SkeletonAnimation* s = Make("Figure");
    std::vector<std::string> order;
    // The state listener is added first and still hears last, so the order comes from the level,
    // entry before state, and not from registration.
    s->state().Complete.Add("state", [&](TrackEntry* e) { order.push_back("state:" + e->animationName()); });
    TrackEntryPtr e = s->state().SetAnimation(1, "wave", false);
    e->Complete.Add("entry", [&](TrackEntry* got) {
        EXPECT_EQ(got, e.get());
        order.push_back("entry:" + got->animationName());
    });
    engine.StepFrames(20);
    EXPECT_EQ(order, (std::vector<std::string>{"entry:wave", "state:wave"}));
}

TEST_F(SkeletonTest, ReplacedEntryNeverCompletes) {
    SkeletonAnimation* s = Make("Figure");
    // Replaced by a call from outside the frame, halfway through.
    TrackEntryPtr first = s->state().SetAnimation(0, "idle", false);
    int firstDone = 0;
    first->Complete.Add("n", [&](TrackEntry*) { ++firstDone; });
    engine.StepFrames(30);
    TrackEntryPtr second = s->state().SetAnimation(0, "jump", false);
    engine.StepFrames(120);
    EXPECT_EQ(firstDone, 0);
    EXPECT_EQ(second->completions(), 1);

    // Replaced in an update of the very frame the old entry would have ended.
    TrackEntryPtr looping = s->state().SetAnimation(0, "jump", true);
    int loopingDone = 0;
    looping->Complete.Add("n", [&](TrackEntry*) { ++loopingDone; });
    auto* setter = engine.CreateObject("Setter")->AddComponent<Setter>();
    setter->target = s;
    setter->name = "wave";
    // Jump would end its loop on the 30th frame. After 29, the setter swaps it during the next
    // frame's update, before the media advance that would have raised the completion.
    engine.StepFrames(29);
    setter->armed = true;
    engine.Step(kDt);
    engine.StepFrames(60);
    EXPECT_EQ(loopingDone, 0);
    EXPECT_EQ(s->animationName(), "wave");

    // Replaced by an empty entry: neither the old entry nor the track completes it.
    TrackEntryPtr third = s->state().SetAnimation(0, "jump", false);
    // With a mix time of 0 the empty entry is current right after the call and gone once the
    // engine has stepped, leaving the track with no entry.
    s->state().SetEmptyAnimation(0, 0);
    EXPECT_EQ(s->state().GetCurrent(0)->animationName(), kEmptyAnimationName);
    engine.StepFrames(60);
    EXPECT_EQ(third->completions(), 0);
    EXPECT_EQ(s->state().GetCurrent(0), nullptr);
}

TEST_F(SkeletonTest, RemovedListenerHearsNoMore) {
    SkeletonAnimation* s = Make("Figure");
    int heard = 0;
    s->state().Complete.Add("counter", [&](TrackEntry*) { ++heard; });
    s->state().SetAnimation(0, "wave", true);
    // Wave loops every 15 frames, so the 60 after the removal would have added four more.
    // Listeners are removed by the key they were added under.
    engine.StepFrames(15);
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(s->state().Complete.Remove("counter"));
    engine.StepFrames(60);
    EXPECT_EQ(heard, 1);
}

TEST_F(SkeletonTest, BadNameOrTrackLogsAnErrorAndLeavesTheTrack) {
    SkeletonAnimation* s = Make("Figure", "idle", true);
    TrackEntryPtr before = s->state().GetCurrent(0);
    ASSERT_TRUE(before);
    // Starting idle left a trace record; clearing it lets the check after the loop show that
    // refused calls are not traced.
    Trace::Get().Clear();
    struct Case {
        int track;
        const char* name;
        const char* log;
    };
    // Track numbers start at 0 and end below kMaxTracks, so the limit itself is refused. Each
    // refusal returns null, logs an error and leaves the running idle entry in place.
    const Case cases[] = {
        {0, "nosuch", "animation not found: nosuch"},
        {0, "", "animation not found: "},
        {-1, "jump", "track -1 is out of range"},
        {AnimationState::kMaxTracks, "jump", "is out of range"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.log);
        LogSink::Get().Clear();
        EXPECT_EQ(s->state().SetAnimation(c.track, c.name, false), nullptr);
        EXPECT_TRUE(LoggedError(c.log));
        EXPECT_EQ(s->state().GetCurrent(0), before);
    }
    EXPECT_TRUE(Trace::Get().OfKind(kAnimTraceKind).empty());

    // Without data every call refuses the same way.
    SkeletonAnimation* bare = engine.CreateObject("Bare")->AddComponent<SkeletonAnimation>();
    LogSink::Get().Clear();
    EXPECT_EQ(bare->state().SetAnimation(0, "idle", true), nullptr);
    EXPECT_TRUE(LoggedError("no skeleton data"));
    engine.StepFrames(3);
}

TEST_F(SkeletonTest, DurationsComeFromTheData) {
    SkeletonAnimation* s = Make("Face");
    EXPECT_FLOAT_EQ(s->AnimationDuration("idle"), 1.0f);
    EXPECT_FLOAT_EQ(s->AnimationDuration("wave"), 0.25f);
    // An unknown name gives 0, and the logged error is what tells it apart from a real zero-length
    // animation such as blink.
    EXPECT_FLOAT_EQ(s->AnimationDuration("nosuch"), 0.0f);
    EXPECT_TRUE(LoggedError("animation not found: nosuch"));
    EXPECT_FLOAT_EQ(s->state().SetAnimation(0, "jump", false)->animationEnd(), 0.5f);
}

TEST_F(SkeletonTest, InitialAnimationAndLoopComeFromTheComponentAndTracksRunApart) {
    SkeletonAnimation* s = Make("Page", "idle", true);
    ASSERT_TRUE(s->state().GetCurrent(0));
    EXPECT_EQ(s->animationName(), "idle");
    EXPECT_TRUE(s->state().GetCurrent(0)->loop());
    s->state().SetAnimation(1, "jump", false);
    engine.StepFrames(120);
    EXPECT_EQ(s->state().GetCurrent(0)->completions(), 2);
    EXPECT_EQ(s->state().GetCurrent(1)->completions(), 1);

    // Clearing the loop flag affects the next name change, not the running entry.
    s->loop = false;
    EXPECT_TRUE(s->state().GetCurrent(0)->loop());
    // On an active figure a new name starts a new entry at once, and that entry takes the loop
    // flag as it stands now.
    s->SetAnimationName("wave");
    EXPECT_FALSE(s->state().GetCurrent(0)->loop());
    EXPECT_EQ(s->animationName(), "wave");
}

TEST_F(SkeletonTest, TimeScalesMultiplyTheScaledFrameDelta) {
    struct Case {
        float component, state, entry, clock;
        int expectedFrame;  // 0: never within 240 frames
    };
    // The four factors multiply, so the one-second idle ends on frame 60 divided by their product:
    // 60 / 0.5 is 120 and 60 / 4 is 15. A component or clock scale of 0 stops time, and no
    // completion comes.
    const Case cases[] = {
        {1, 1, 1, 1, 60},     {2, 1, 1, 1, 30}, {1, 0.5f, 1, 1, 120}, {1, 1, 4, 1, 15},
        {1, 1, 1, 0.5f, 120}, {0, 1, 1, 1, 0},  {1, 1, 1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.component) + " " + std::to_string(c.state) + " " +
                     std::to_string(c.entry) + " " + std::to_string(c.clock));
        SkeletonAnimation* s = Make("Scaled");
        s->SetTimeScale(c.component);
        s->state().SetTimeScale(c.state);
        engine.clock().timeScale = c.clock;
        TrackEntryPtr e = s->state().SetAnimation(0, "idle", false);
        e->SetTimeScale(c.entry);
        std::vector<int> got = CompletionFrames(engine, e, 240);
        EXPECT_EQ(got, c.expectedFrame ? std::vector<int>{c.expectedFrame} : std::vector<int>{});
        // The engine is shared by the cases, so the clock goes back to normal before the next one.
        engine.clock().timeScale = 1;
        engine.DestroyImmediate(s->gameObject());
    }
    SkeletonAnimation* s = Make("Bad");
    // Negative and NaN scales are refused, and the previous value of 1 stays.
    s->SetTimeScale(-1);
    s->state().SetTimeScale(std::nanf(""));
    EXPECT_FLOAT_EQ(s->timeScale(), 1);
    EXPECT_FLOAT_EQ(s->state().timeScale(), 1);
}

TEST_F(SkeletonTest, AnimationSetInACompletionStartsMovingTheNextFrame) {
    SkeletonAnimation* s = Make("Chain");
    std::vector<long long> frames;
    s->state().Complete.Add("chain", [&](TrackEntry* e) {
        // The engine is new for this test, so its frame count matches the steps taken here. The
        // listener hears wave's completion too; the name check keeps wave from being set again
        // each time it ends.
        frames.push_back(engine.clock().frameCount);
        if (e->animationName() == "jump") s->state().SetAnimation(0, "wave", false);
    });
    s->state().SetAnimation(0, "jump", false);
    engine.StepFrames(60);
    // jump ends on frame 30; wave (0.25 s) moves from frame 31 and ends on frame 45.
    EXPECT_EQ(frames, (std::vector<long long>{30, 45}));
}

TEST_F(SkeletonTest, UiSkeletonIsTheSameStandInHeldInARect) {
    GameObject* canvas = engine.CreateObject("Canvas");
    canvas->transform()->EnsureRect();
    auto* loading = Make<SkeletonGraphic>("loading", "idle", false, canvas->transform());
    ASSERT_NE(loading->transform()->rect(), nullptr);
    EXPECT_EQ(canvas->transform()->Find("loading")->gameObject()->GetComponent<SkeletonGraphic>(), loading);
    EXPECT_EQ(canvas->GetComponentInChildren<SkeletonGraphic>(), loading);
    // The world-space lookup does not pick up the interface figure.
    EXPECT_EQ(canvas->GetComponentInChildren<SkeletonAnimation>(), nullptr);
    std::vector<int> got = CompletionFrames(engine, loading->state().GetCurrent(0), 90);
    EXPECT_EQ(got, std::vector<int>{60});

    // A rect already there is kept as it was.
    GameObject* o = engine.CreateObject("Sized", canvas->transform());
    o->transform()->EnsureRect().sizeDelta = {300, 40};
    o->SetActive(false);
    o->AddComponent<SkeletonGraphic>();
    o->SetActive(true);
    EXPECT_EQ(o->transform()->rect()->sizeDelta, Vector2(300, 40));
}

TEST_F(SkeletonTest, InactiveFigureHoldsItsTime) {
    SkeletonAnimation* s = Make("Hidden");
    TrackEntryPtr e = s->state().SetAnimation(0, "jump", false);
    // Ten frames run, a hundred pass while the figure is inactive, and the remaining 20 of jump's
    // 30 follow after reactivation.
    engine.StepFrames(10);
    s->gameObject()->SetActive(false);
    engine.StepFrames(100);
    EXPECT_EQ(e->completions(), 0);
    s->gameObject()->SetActive(true);
    std::vector<int> got = CompletionFrames(engine, e, 30);
    EXPECT_EQ(got, std::vector<int>{20});
}

TEST_F(SkeletonTest, EveryAnimationCallIsTraced) {
    // Starting idle on activation counts as a call as well, which makes four records with the
    // three calls below.
    SkeletonAnimation* s = Make("Door", "idle", true);
    s->state().SetAnimation(1, "jump", false);
    s->state().SetEmptyAnimation(1, 0.2f);
    s->state().ClearTrack(0);
    auto records = Trace::Get().OfKind(kAnimTraceKind);
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0]["object"], "Door");
    EXPECT_EQ(records[0]["runtime"], "skeleton");
    EXPECT_EQ(records[0]["call"], "SetAnimation");
    EXPECT_EQ(records[0]["name"], "idle");
    EXPECT_EQ(records[0]["track"], 0);
    EXPECT_EQ(records[0]["loop"], true);
    EXPECT_EQ(records[1]["name"], "jump");
    EXPECT_EQ(records[1]["track"], 1);
    EXPECT_EQ(records[2]["call"], "SetEmptyAnimation");
    EXPECT_EQ(records[3]["call"], "ClearTrack");
}

TEST_F(SkeletonTest, EmptyAnimationClearsTheTrackAfterItsMix) {
    SkeletonAnimation* s = Make("Figure", "idle", true);
    // The mix of 0.1 seconds is 6 frames. The empty entry completes on the first frame without
    // waiting for the mix, stays current through the third, and has left the track after the
    // sixth.
    TrackEntryPtr empty = s->state().SetEmptyAnimation(0, 0.1f);
    std::vector<int> got = CompletionFrames(engine, empty, 3);
    EXPECT_EQ(got, std::vector<int>{1});
    EXPECT_EQ(s->state().GetCurrent(0), empty);
    engine.StepFrames(3);
    EXPECT_EQ(s->state().GetCurrent(0), nullptr);
    EXPECT_EQ(s->animationName(), "");
}

}  // namespace

namespace {

TEST_F(SkeletonTest, BoneFollowerRebindsOnlyToBonesOfTheData) {
    // The figure made next uses this same data object, so the names are there for the follower to
    // check against.
    data->bones = {"root", "hand"};
    SkeletonAnimation* s = Make("Figure");
    GameObject* held = engine.CreateObject("Held", s->transform());
    auto* follower = held->AddComponent<BoneFollower>();
    // No line here assigned the figure: the follower found it on its parent.
    EXPECT_EQ(follower->skeletonRenderer.Get(), s);
    EXPECT_TRUE(follower->SetBone("hand"));
    EXPECT_EQ(follower->boneName, "hand");
    EXPECT_FALSE(follower->SetBone("tail"));
    EXPECT_EQ(follower->boneName, "hand");
    EXPECT_TRUE(Logged("bone not found: tail", LogLevel::Error));
    auto records = Trace::Get().OfKind(kAnimTraceKind);
    // The newest record is still the accepted hand, so the refused tail left none.
    EXPECT_EQ(records.back()["call"], "SetBone");
    EXPECT_EQ(records.back()["name"], "hand");
    auto* lonely = engine.CreateObject("Lonely")->AddComponent<BoneFollower>();
    EXPECT_FALSE(lonely->SetBone("hand"));
}

}  // namespace

namespace {

// Wakes before the figure on the same object and sets an animation at once.
class EarlyWaker : public Component {
public:
    TrackEntryPtr entry;
    ArmatureAnimationStatePtr armatureState;
    void Awake() override {
        // This runs before the figures' own Awake, so their state and animation player must
        // already accept calls at that point.
        if (auto* s = gameObject()->GetComponent<SkeletonAnimation>())
            entry = s->state().SetAnimation(0, "jump", false);
        if (auto* a = gameObject()->GetComponent<ArmatureComponent>())
            armatureState = a->animation().Play("on", 1);
    }
};

TEST_F(SkeletonTest, SiblingWakingFirstFindsTheFiguresReady) {
    GameObject* o = engine.CreateObject("Prop");
    o->SetActive(false);
    auto* waker = o->AddComponent<EarlyWaker>();
    o->AddComponent<SkeletonAnimation>()->SetSkeletonDataAsset(data);
    o->AddComponent<ArmatureComponent>()->SetArmatureData(ArmatureData::Create("lamp", {{"on", 0.5f, 1}}));
    o->SetActive(true);
    ASSERT_TRUE(waker->entry);
    ASSERT_TRUE(waker->armatureState);
    EXPECT_EQ(o->GetComponent<SkeletonAnimation>()->animationName(), "jump");
    EXPECT_EQ(o->GetComponent<ArmatureComponent>()->animation().lastAnimationName(), "on");
    // Jump and on both last half a second, which is 30 frames. Had the figure's own waking
    // replaced the early entry, its completion would be missing.
    engine.StepFrames(30);
    EXPECT_EQ(waker->entry->completions(), 1);
    EXPECT_TRUE(waker->armatureState->isCompleted());
    for (const auto& l : LogSink::Get().Lines()) EXPECT_NE(l.level, LogLevel::Error) << l.text;
}

TEST_F(SkeletonTest, CompletionsAreTracedWithTheirTrack) {
    SkeletonAnimation* s = Make("Flag", "wave", true);
    s->state().SetAnimation(1, "jump", false);
    long long start = engine.clock().frameCount;
    engine.StepFrames(31);
    std::vector<std::pair<int, long long>> got;
    for (const auto& r : Trace::Get().OfKind(kAnimEventTraceKind)) {
        EXPECT_EQ(r["object"], "Flag");
        EXPECT_EQ(r["runtime"], "skeleton");
        EXPECT_EQ(r["event"], "complete");
        got.emplace_back(r["track"].get<int>(), r["frame"].get<long long>() - start);
        EXPECT_EQ(r["name"], r["track"] == 0 ? "wave" : "jump");
    }
    // Wave ends on frames 15 and 30 and jump on frame 30, where track 0 is reported before track
    // 1. Frames are counted from the start value taken after setup.
    const std::vector<std::pair<int, long long>> want = {{0, 15}, {0, 30}, {1, 30}};
    EXPECT_EQ(got, want);
}

}  // namespace
