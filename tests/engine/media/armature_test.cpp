/*
 * Exercises armature animation by playing clips on a small skeleton and stepping the engine a
 * known number of frames. SetUp builds the shared clip, bone and slot data, Make wakes a component
 * on it, and Listen records its completion events with their frame numbers. Tests then compare
 * those frames, the state list, bone positions, log lines and trace records with hand-computed
 * values. Log and trace are process-wide singletons, so they are cleared before each test, and
 * again inside a test where only later entries should count.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/media/Media.h"

using namespace engine;

namespace {

// At 60 frames a second a clip of 0.25, 0.5 or 1 second lasts 15, 30 or 60 frames; the expected
// frame numbers below rest on this.
constexpr float kDt = 1.0f / 60;

// Log lines carry the object path; tests look for the telling part.
bool Logged(const std::string& fragment, LogLevel level) {
    for (const auto& l : LogSink::Get().Lines())
        if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
    return false;
}

class ArmatureTest : public ::testing::Test {
protected:
    void SetUp() override {
        LogSink::Get().Clear();
        Trace::Get().Clear();
        // Each clip has a name, a duration in seconds and its own play count, used when a play
        // asks for -1. A count of 0 loops without end.
        data = ArmatureData::Create(
            "door", {{"open", 1.0f, 1}, {"idle", 0.5f, 0}, {"blink", 0.25f, 3}, {"shut", 0.5f, 1}});
        ArmatureBoneInfo root;
        root.name = "root";
        ArmatureBoneInfo wand;
        wand.name = "wand";
        wand.parent = "root";
        // The values are x, y and rotation. The rest x of 1 differs from the first key of "open",
        // so a test can tell the rest pose from the clip's opening pose.
        wand.rest = {1, 2, 0.5f};
        // Keys pair a time with a pose: x runs from 0 to 10 over one second, so half way the bone
        // stands at 5. "shut" has a single key and gives x = -4 throughout.
        wand.poses["open"] = {{0, {0, 0, 0}}, {1, {10, 20, 1}}};
        wand.poses["shut"] = {{0, {-4, -4, 0}}};
        ArmatureBoneInfo tip;
        tip.name = "tip";
        tip.parent = "wand";
        ArmatureBoneInfo other;
        other.name = "other";
        other.parent = "root";
        // "tip" hangs below "wand" while "other" sits beside it, which lets the bone mask test
        // tell descendants from siblings.
        data->bones = {root, wand, tip, other};
        // The last number is the display count: "wu" has two displays, and -1 for "sign" means no
        // count is set.
        data->slots = {{"wu", 0, 2}, {"sign", 1, -1}};
    }

    ArmatureComponent* Make(const std::string& name = "Door", const std::string& initial = {}) {
        GameObject* o = engine.CreateObject(name);
        // The object is switched off while the component is added and filled, because waking is
        // what starts the initial animation. Activated any earlier, it would wake without its data
        // and name.
        o->SetActive(false);
        auto* a = o->AddComponent<ArmatureComponent>();
        a->SetArmatureData(data);
        a->animationName = initial;
        o->SetActive(true);
        return a;
    }

    struct Heard {
        std::vector<std::pair<std::string, long long>> events;  // "type:name", frame
        int Count(const std::string& what) const {
            int n = 0;
            for (const auto& e : events) n += e.first == what;
            return n;
        }
        std::vector<long long> Frames(const std::string& what) const {
            std::vector<long long> out;
            for (const auto& e : events)
                if (e.first == what) out.push_back(e.second);
            return out;
        }
    };

    // The handler stores events through a reference to heard, so heard must outlive any stepping
    // of the engine. Both event types share the one key "test".
    void Listen(ArmatureComponent* a, Heard& heard) {
        for (const char* type : {kArmatureComplete, kArmatureLoopComplete})
            a->AddEventListener(
                type, std::string("test"),
                [this, &heard](const std::string& t, const ArmatureEventObject& e) {
                    heard.events.push_back({t + ":" + e.animationName, engine.clock().frameCount});
                });
    }

    Engine engine;
    std::shared_ptr<ArmatureData> data;
};

TEST_F(ArmatureTest, CompleteFiresOnceAfterEveryPlayAndNeverForEndlessPlay) {
    struct Case {
        const char* name;
        int playTimes;
        std::vector<long long> complete;  // frames, counted from the call
        int loops;                        // loopComplete within 300 frames
    };
    // A count of -1 takes the clip's own, so "blink" runs 3 x 15 = 45 frames either way and "idle"
    // loops on. Over 300 frames "idle" ends 300 / 30 = 10 loops and an endless "blink" 20. The
    // last pass of a finite play also counts as a loop.
    const Case cases[] = {
        {"blink", 3, {45}, 3}, {"blink", -1, {45}, 3}, {"open", 1, {60}, 1}, {"open", 2, {120}, 2},
        {"open", -1, {60}, 1}, {"idle", -1, {}, 10},   {"blink", 0, {}, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " x" + std::to_string(c.playTimes));
        ArmatureComponent* a = Make();
        Heard heard;
        Listen(a, heard);
        // The engine keeps running from row to row, so completion frames are measured from this
        // starting frame.
        long long start = engine.clock().frameCount;
        ASSERT_TRUE(a->animation().Play(c.name, c.playTimes));
        engine.StepFrames(300);
        std::vector<long long> got;
        for (long long f : heard.Frames(std::string("complete:") + c.name)) got.push_back(f - start);
        EXPECT_EQ(got, c.complete);
        EXPECT_EQ(heard.Count(std::string("loopComplete:") + c.name), c.loops);
        EXPECT_EQ(a->animation().isCompleted(), !c.complete.empty());
        EXPECT_EQ(a->animation().isPlaying(), c.complete.empty());
        engine.DestroyImmediate(a->gameObject());
    }
}

TEST_F(ArmatureTest, ReplacedPlayNeverCompletes) {
    ArmatureComponent* a = Make();
    Heard heard;
    Listen(a, heard);
    auto open = a->animation().Play("open", 1);
    engine.StepFrames(30);
    a->animation().FadeIn("shut", 0.2f, 1);
    // Left alone, "open" would have completed at frame 60, well within these 120 frames, so the
    // missing event comes from its replacement.
    engine.StepFrames(120);
    EXPECT_EQ(heard.Count("complete:open"), 0);
    EXPECT_EQ(heard.Count("complete:shut"), 1);
    EXPECT_FALSE(open->isCompleted());
    EXPECT_EQ(a->animation().lastAnimationName(), "shut");
}

TEST_F(ArmatureTest, FadeOutModeDecidesWhichStatesAPlayReplaces) {
    struct Case {
        AnimationFadeOutMode mode;
        int layer;
        const char* group;
        std::vector<std::string> left;
    };
    // Before each case: "open" on layer 0 group "a", "idle" on layer 1 group "b".
    const Case cases[] = {
        {AnimationFadeOutMode::SameLayerAndGroup, 0, "a", {"idle", "blink"}},
        {AnimationFadeOutMode::SameLayerAndGroup, 0, "b", {"open", "idle", "blink"}},
        {AnimationFadeOutMode::SameLayer, 1, "", {"open", "blink"}},
        {AnimationFadeOutMode::SameGroup, 3, "b", {"open", "blink"}},
        {AnimationFadeOutMode::None, 0, "a", {"open", "idle", "blink"}},
        {AnimationFadeOutMode::All, 2, "", {"blink"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(EnumName(c.mode)) + " layer " + std::to_string(c.layer) + " group " +
                     c.group);
        ArmatureComponent* a = Make();
        // The two setup plays use None so that both states exist side by side before the mode
        // under test is applied.
        a->animation().FadeIn("open", 0, 1, 0, "a", AnimationFadeOutMode::None);
        a->animation().FadeIn("idle", 0, 0, 1, "b", AnimationFadeOutMode::None);
        a->animation().FadeIn("blink", 0.2f, -1, c.layer, c.group, c.mode);
        std::vector<std::string> left;
        // No frame has run since the play, so this also shows that replaced states leave the list
        // at once, even though "blink" fades in over 0.2 seconds.
        for (const auto& s : a->animation().states()) left.push_back(s->name());
        EXPECT_EQ(left, c.left);
        engine.DestroyImmediate(a->gameObject());
    }
}

TEST_F(ArmatureTest, TimeScaleZeroHoldsTheFirstFrame) {
    ArmatureComponent* a = Make();
    Heard heard;
    Listen(a, heard);
    auto st = a->animation().Play("open", 1);
    st->timeScale = 0;
    // At normal speed "open" would be done after 60 frames, so 200 leave no doubt that it is held.
    engine.StepFrames(200);
    EXPECT_FLOAT_EQ(st->currentTime(), 0);
    EXPECT_TRUE(a->animation().isPlaying());
    EXPECT_FALSE(a->animation().isCompleted());
    EXPECT_TRUE(heard.events.empty());
    // x = 0 is the first key of "open", not the rest value 1: the pose is applied although time
    // stands still.
    EXPECT_FLOAT_EQ(a->armature().GetBone("wand")->globalX(), 0);

    // The controller's scale holds every state the same way.
    a->animation().timeScale = 0;
    auto blink = a->animation().Play("blink", 1);
    engine.StepFrames(100);
    EXPECT_FLOAT_EQ(blink->currentTime(), 0);
    a->animation().timeScale = 1;
    // The held 100 frames did not count, so a full 15 frames complete the 0.25 second clip.
    engine.StepFrames(15);
    EXPECT_TRUE(blink->isCompleted());
}

TEST_F(ArmatureTest, BackwardPlayCoversTheDurationFromAnyStart) {
    struct Case {
        float progress;
        int playTimes;
        long long completeFrame;
        float firstTime;  // after one frame
    };
    // The start only chooses where the first pass begins; each pass still covers 60 frames.
    // Progress 0 has nothing before it and wraps to the end, so the first frame gives 1 - kDt just
    // as progress 1 does. Progress -3 is treated like 0, and from 0.5 the play runs down, wraps
    // and completes at frame 60.
    const Case cases[] = {
        {1, 1, 60, 1 - kDt},  {0, 1, 60, 1 - kDt},  {0.5f, 1, 60, 0.5f - kDt},
        {-3, 1, 60, 1 - kDt}, {1, 2, 120, 1 - kDt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("progress " + std::to_string(c.progress) + " x" + std::to_string(c.playTimes));
        ArmatureComponent* a = Make();
        Heard heard;
        Listen(a, heard);
        long long start = engine.clock().frameCount;
        auto st = a->animation().GotoAndPlayByProgress_BACK("open", c.progress, c.playTimes);
        ASSERT_TRUE(st);
        EXPECT_FLOAT_EQ(st->timeScale, -1);
        engine.Step(kDt);
        EXPECT_NEAR(st->currentTime(), c.firstTime, 1e-5);
        engine.StepFrames(200);
        std::vector<long long> got;
        for (long long f : heard.Frames("complete:open")) got.push_back(f - start);
        EXPECT_EQ(got, std::vector<long long>{c.completeFrame});
        EXPECT_EQ(heard.Count("loopComplete:open"), c.playTimes);
        engine.DestroyImmediate(a->gameObject());
    }
}

TEST_F(ArmatureTest, BackwardPlayFromTheEndEndsOnTheOpeningPose) {
    ArmatureComponent* a = Make();
    auto st = a->animation().GotoAndPlayByProgress_BACK("open", 1, 1);
    // The configuration it played through.
    const AnimationConfig& cfg = a->animation().animationConfig();
    EXPECT_TRUE(cfg.resetToPose);
    EXPECT_EQ(cfg.playTimes, 1);
    EXPECT_FLOAT_EQ(cfg.fadeInTime, 0);
    EXPECT_FLOAT_EQ(cfg.timeScale, -1);
    EXPECT_FLOAT_EQ(cfg.position, 1);
    EXPECT_EQ(cfg.animation, "open");
    // No frame has run yet, so the starting pose is applied by the call itself.
    EXPECT_FLOAT_EQ(a->armature().GetBone("wand")->globalX(), 10);
    engine.StepFrames(30);
    EXPECT_NEAR(st->currentTime(), 0.5f, 1e-4);
    // After 30 frames backwards from the end the time is 0.5, which lies half way between the keys
    // 0 and 10.
    EXPECT_NEAR(a->armature().GetBone("wand")->globalX(), 5, 1e-3);
    engine.StepFrames(30);
    EXPECT_TRUE(st->isCompleted());
    EXPECT_FLOAT_EQ(st->currentTime(), 0);
    EXPECT_FLOAT_EQ(a->armature().GetBone("wand")->globalX(), 0);
    // A forward play holds its last frame instead.
    auto fwd = a->animation().Play("open", 1);
    engine.StepFrames(60);
    EXPECT_TRUE(fwd->isCompleted());
    EXPECT_FLOAT_EQ(fwd->currentTime(), 1);
    EXPECT_FLOAT_EQ(a->armature().GetBone("wand")->globalX(), 10);
}

TEST_F(ArmatureTest, GotoAndStopPosesAtAProgressAndHolds) {
    ArmatureComponent* a = Make();
    Heard heard;
    Listen(a, heard);
    // Each pair is a progress and the expected x. Progress 2 lies beyond the clip and is held to
    // its end, giving 10.
    const std::pair<float, float> cases[] = {{0, 0}, {0.5f, 5}, {1, 10}, {2, 10}};
    for (auto [progress, x] : cases) {
        SCOPED_TRACE(progress);
        auto st = a->animation().GotoAndStopByProgress("open", progress);
        EXPECT_FLOAT_EQ(a->armature().GetBone("wand")->globalX(), x);
        EXPECT_FALSE(a->animation().isPlaying());
        // 90 frames exceed the clip's 60, so a state that was still running would have moved the
        // bone or raised an event.
        engine.StepFrames(90);
        EXPECT_FLOAT_EQ(a->armature().GetBone("wand")->globalX(), x);
        EXPECT_EQ(a->animation().lastAnimationName(), "open");
    }
    EXPECT_TRUE(heard.events.empty());
}

TEST_F(ArmatureTest, StoppedStateHoldsAndResumes) {
    ArmatureComponent* a = Make();
    Heard heard;
    Listen(a, heard);
    auto st = a->animation().Play("open", 1);
    engine.StepFrames(30);
    a->animation().Stop();
    EXPECT_FALSE(a->animation().isPlaying());
    engine.StepFrames(120);
    EXPECT_NEAR(st->currentTime(), 0.5f, 1e-4);
    EXPECT_TRUE(heard.events.empty());
    // Without a name, Play resumes the stopped state and returns that same object instead of
    // starting a new one.
    EXPECT_EQ(a->animation().Play(), st);
    // 30 frames before the stop and 30 after make up the full second; the stopped 120 are not
    // counted.
    engine.StepFrames(30);
    EXPECT_EQ(heard.Count("complete:open"), 1);
}

TEST_F(ArmatureTest, UnknownAnimationLogsAndChangesNothing) {
    ArmatureComponent* a = Make("Door", "idle");
    // A copy of the state list, compared below to show that the failed calls neither add nor
    // replace a state.
    auto before = a->animation().states();
    // Cleared after waking, so a record found below could only come from the failed calls.
    Trace::Get().Clear();
    EXPECT_EQ(a->animation().Play("nosuch"), nullptr);
    EXPECT_EQ(a->animation().FadeIn("nosuch", 0.2f), nullptr);
    EXPECT_EQ(a->animation().GotoAndPlayByProgress_BACK("nosuch", 1, 1), nullptr);
    EXPECT_EQ(a->animation().GotoAndStopByProgress("nosuch", 0.5f), nullptr);
    EXPECT_TRUE(Logged("animation not found: nosuch", LogLevel::Error));
    EXPECT_EQ(a->animation().states(), before);
    EXPECT_EQ(a->animation().lastAnimationName(), "idle");
    EXPECT_TRUE(Trace::Get().OfKind(kAnimTraceKind).empty());
}

TEST_F(ArmatureTest, WakePlaysTheInitialOrDefaultAnimationAndNamesFollowTheData) {
    // Both components share this data, so it is changed before either wakes. The listed order
    // differs from the order of the clips in SetUp and is the one animationNames must return.
    data->animationNames = {"shut", "open", "idle", "blink"};
    data->defaultAnimation = "blink";
    ArmatureComponent* named = Make("Named", "idle");
    EXPECT_EQ(named->animation().lastAnimationName(), "idle");
    // 0 is the clip's own count: waking does not impose a single play.
    EXPECT_EQ(named->animation().lastAnimationState()->playTimes(), 0);
    ArmatureComponent* fallback = Make("Fallback");
    EXPECT_EQ(fallback->animation().lastAnimationName(), "blink");
    EXPECT_EQ(fallback->animation().animationNames(),
              (std::vector<std::string>{"shut", "open", "idle", "blink"}));
    EXPECT_TRUE(fallback->animation().HasAnimation("open"));
    EXPECT_FALSE(fallback->animation().HasAnimation("nosuch"));
}

TEST_F(ArmatureTest, BoneWorldPointUsesTheArmatureObjectsPlacementAndLocalDepth) {
    GameObject* parent = engine.CreateObject("Stage");
    parent->transform()->SetLocalPosition({10, 0, 0});
    ArmatureComponent* a = Make("Figure");
    Transform* t = a->transform();
    // Passing false keeps the local values as they are, so the world position becomes the parent's
    // (10, 0, 0) plus the local (3, 4, 7).
    t->SetParent(parent->transform(), false);
    t->SetLocalPosition({3, 4, 7});
    t->SetLocalEulerAngles({0, 0, 90});
    t->SetLocalScale({2, 2, 2});
    Bone* wand = a->armature().GetBone("wand");
    ASSERT_TRUE(wand);
    EXPECT_FLOAT_EQ(wand->globalX(), 1);
    EXPECT_FLOAT_EQ(wand->globalY(), 2);
    EXPECT_FLOAT_EQ(wand->rotation(), 0.5f);
    // (1, 2, 7) scaled by 2, turned 90 degrees, moved to (13, 4, 7).
    Vector3 p = a->BoneWorldPoint("wand");
    // Scaling gives (2, 4, 14), the quarter turn (-4, 2, 14) and the move (9, 6, 21). The depth 7
    // enters twice, once as the local z of the bone point, which is scaled, and once as the
    // object's position.
    EXPECT_NEAR(p.x, 13 - 4, 1e-4);
    EXPECT_NEAR(p.y, 4 + 2, 1e-4);
    EXPECT_NEAR(p.z, 7 + 14, 1e-4);

    // A scripted pose wins over the data until cleared.
    wand->SetScriptedPose({-1, 0, 0});
    a->animation().Play("open", 1);
    engine.StepFrames(30);
    EXPECT_FLOAT_EQ(wand->globalX(), -1);
    wand->ClearScriptedPose();
    engine.Step(kDt);
    // The clip ran on beneath the scripted pose: 30 hidden frames and this one make 31, so x is 31
    // / 60 * 10, about 5.17.
    EXPECT_NEAR(wand->globalX(), 31 * kDt * 10, 1e-3);

    LogSink::Get().Clear();
    // An unknown bone falls back to the object's own position and logs an error.
    EXPECT_EQ(a->BoneWorldPoint("nosuch"), t->position());
    EXPECT_TRUE(Logged("bone not found: nosuch", LogLevel::Error));
    EXPECT_EQ(a->armature().GetBone("nosuch"), nullptr);
}

TEST_F(ArmatureTest, SlotDisplayIndexIsSetReadAndBounded) {
    ArmatureComponent* a = Make();
    Slot* wu = a->armature().GetSlot("wu");
    ASSERT_TRUE(wu);
    EXPECT_EQ(wu->displayIndex(), 0);
    wu->SetDisplayIndex(1);
    EXPECT_EQ(wu->displayIndex(), 1);
    wu->SetDisplayIndex(-1);
    EXPECT_EQ(wu->displayIndex(), -1);
    // With two displays the valid indices are 0, 1 and -1, which shows nothing. Other values are
    // refused with a warning and the current -1 stays.
    for (int bad : {2, -2, 99}) {
        wu->SetDisplayIndex(bad);
        EXPECT_EQ(wu->displayIndex(), -1);
    }
    EXPECT_TRUE(Logged("display index 2 is out of range", LogLevel::Warning));
    // Without a display count any index from -1 up is taken.
    a->armature().GetSlot("sign")->SetDisplayIndex(7);
    EXPECT_EQ(a->armature().GetSlot("sign")->displayIndex(), 7);
    EXPECT_EQ(a->armature().GetSlot("nosuch"), nullptr);
    auto records = Trace::Get().OfKind(kAnimTraceKind);
    ASSERT_FALSE(records.empty());
    // The last record belongs to "sign", the latest accepted change.
    EXPECT_EQ(records.back()["call"], "displayIndex");
    EXPECT_EQ(records.back()["name"], "sign");
    EXPECT_EQ(records.back()["displayIndex"], 7);
}

TEST_F(ArmatureTest, RemovedListenerHearsNoMoreAndListenersMayChainPlays) {
    ArmatureComponent* a = Make();
    int heard = 0;
    a->AddEventListener(kArmatureComplete, std::string("once"),
                        [&](const std::string&, const ArmatureEventObject& e) {
                            ++heard;
                            EXPECT_EQ(e.armature.Get(), a);
                            // Chained as the door props do: the next animation starts from inside the
                            // event.
                            if (e.animationName == "shut") a->animation().FadeIn("blink", 0.2f, 1);
                        });
    EXPECT_TRUE(a->HasEventListener(kArmatureComplete));
    a->animation().Play("shut", 1);
    engine.StepFrames(30);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(a->animation().lastAnimationName(), "blink");
    // blink starts moving the frame after: done 15 frames later.
    engine.StepFrames(14);
    EXPECT_EQ(heard, 1);
    engine.Step(kDt);
    EXPECT_EQ(heard, 2);
    // Removal needs the same event type and key that were used to add the listener.
    EXPECT_TRUE(a->RemoveEventListener(kArmatureComplete, std::string("once")));
    EXPECT_FALSE(a->HasEventListener(kArmatureComplete));
    a->animation().Play("shut", 1);
    // "shut" takes 30 frames, so it has completed well before these 60 end, and a listener still
    // attached would have raised the count.
    engine.StepFrames(60);
    EXPECT_EQ(heard, 2);
}

TEST_F(ArmatureTest, BoneMaskTakesTheBoneAndTheBonesBelowItAndIsRecorded) {
    ArmatureComponent* a = Make();
    a->animation().Play("idle", 0);
    // Layer 1 keeps this play apart from "idle" on layer 0, so SameLayerAndGroup replaces nothing
    // and two states remain.
    auto st = a->animation().FadeIn("shut", 0.2f, 1, 1, "", AnimationFadeOutMode::SameLayerAndGroup);
    st->AddBoneMask("wand");
    EXPECT_EQ(st->boneMask(), (std::vector<std::string>{"wand", "tip"}));
    EXPECT_EQ(a->animation().states().size(), 2u);
    EXPECT_FLOAT_EQ(a->armature().GetBone("wand")->globalX(), -4);
    AnimationConfig cfg;
    // Passing false takes the named bone alone, without the bones below it.
    cfg.AddBoneMask(a->armature(), "wand", false);
    EXPECT_EQ(cfg.boneMask, std::vector<std::string>{"wand"});
    auto records = Trace::Get().OfKind(kAnimTraceKind);
    EXPECT_EQ(records.back()["call"], "AddBoneMask");
    EXPECT_EQ(records.back()["bone"], "wand");
    EXPECT_EQ(records.back()["layer"], 1);
}

TEST_F(ArmatureTest, EveryPlayIsTracedWithItsCountAndFade) {
    ArmatureComponent* a = Make("BackDoor");
    Trace::Get().Clear();
    a->animation().FadeIn("open", 0.2f, -1, 0, "", AnimationFadeOutMode::SameLayerAndGroup);
    a->animation().Play("blink");
    a->animation().GotoAndPlayByProgress_BACK("open", 1, 1);
    a->animation().Stop();
    auto r = Trace::Get().OfKind(kAnimTraceKind);
    // One record per call, including the backward play, which must not add a second record for the
    // play it starts.
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0]["runtime"], "armature");
    EXPECT_EQ(r[0]["call"], "FadeIn");
    EXPECT_EQ(r[0]["name"], "open");
    // The trace holds the resolved count, not the -1 that was passed: 1 for "open", and 3 for
    // "blink" further down.
    EXPECT_EQ(r[0]["playTimes"], 1);
    // 0.2f widened to double does not equal 0.2, so the trace must store the rounded decimal
    // value.
    EXPECT_EQ(r[0]["fadeInTime"], 0.2);
    EXPECT_EQ(r[0]["fadeOutMode"], "SameLayerAndGroup");
    EXPECT_EQ(r[1]["call"], "Play");
    EXPECT_EQ(r[1]["playTimes"], 3);
    EXPECT_EQ(r[2]["call"], "GotoAndPlayByProgress_BACK");
    EXPECT_EQ(r[2]["timeScale"], -1);
    EXPECT_EQ(r[2]["progress"], 1);
    EXPECT_EQ(r[3]["call"], "Stop");
}

TEST_F(ArmatureTest, EveryLoopEndAndCompletionIsTracedOnTheFrameItIsDispatched) {
    ArmatureComponent* a = Make("Gate");
    long long start = engine.clock().frameCount;
    a->animation().Play("blink", 2);
    // Two passes of "blink" end at frame 30; the further 30 frames show that no events follow the
    // completion.
    engine.StepFrames(60);
    std::vector<std::pair<std::string, long long>> got;
    for (const auto& r : Trace::Get().OfKind(kAnimEventTraceKind)) {
        EXPECT_EQ(r["object"], "Gate");
        EXPECT_EQ(r["runtime"], "armature");
        EXPECT_EQ(r["name"], "blink");
        got.emplace_back(r["event"].get<std::string>(), r["frame"].get<long long>() - start);
    }
    // On frame 30 the last loop end comes before the completion, and the comparison fixes that
    // order.
    const std::vector<std::pair<std::string, long long>> want = {
        {"loopComplete", 15}, {"loopComplete", 30}, {"complete", 30}};
    EXPECT_EQ(got, want);
}

}  // namespace
