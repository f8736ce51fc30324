/*
 * Checks which analytics events get through and what the timers send. The service becomes ready
 * after a scripted delay, and events logged before that are dropped for good. StartTime and
 * EndTime turn a span of engine time into one event that carries the seconds. Tests call the
 * static facade, step the engine and read the sent events from the trace.
 */
#include <string>
#include <vector>

#include "services/MyFlurry.h"
#include "tests/services/ServiceTestBase.h"

namespace {

constexpr float kDt = 0.25f;

class MyFlurryTest : public ServiceTestBase {};

}  // namespace

TEST_F(MyFlurryTest, EventsAreSentOnceTheServiceIsReadyAndDroppedBefore) {
    script().analyticsReady = true;
    script().analyticsReadyDelay = 1.0f;
    MyFlurry::LogEvent("before init");
    MyFlurry::InitFirebase();
    EXPECT_EQ(MyFlurry::Instance()->gameObject()->scene(), e.persistentScene());
    MyFlurry::LogEvent("while checking");
    e.StepFrames(3, kDt);
    MyFlurry::LogEvent("at 0.75 s");
    EXPECT_FALSE(MyFlurry::isFirebaseInit());
    // The fourth step reaches 4 * 0.25 = 1 s, the scripted delay; at 0.75 s the service was still
    // unready.
    e.Step(kDt);
    EXPECT_TRUE(MyFlurry::isFirebaseInit());
    MyFlurry::LogEvent("开始按钮");
    EXPECT_EQ(AnalyticsNames(), std::vector<std::string>{"开始按钮"}) << "nothing is queued for later";
    auto sent = engine::Trace::Get().OfKind("analytics");
    ASSERT_EQ(sent.size(), 1u);
    // An event without parameters carries an empty object, not null.
    EXPECT_EQ(sent[0]["params"], nlohmann::ordered_json::object());
    EXPECT_FALSE(engine::LogSink::Get().Contains("before init")) << "a dropped event is not an error";
}

TEST_F(MyFlurryTest, AnUnavailableServiceLogsOnceAndDropsEverything) {
    script().analyticsReady = false;
    MyFlurry::InitFirebase();
    EXPECT_TRUE(Logged("Could not resolve all Firebase dependencies: UnavailableOther", engine::LogLevel::Error));
    MyFlurry::StartTime("精灵岛时长");
    // Two seconds of stepping give a late readiness the chance to show itself before the events
    // are tried.
    e.StepFrames(8, kDt);
    MyFlurry::LogEvent("精灵岛进入");
    MyFlurry::EndTime("精灵岛时长");
    EXPECT_TRUE(AnalyticsNames().empty());
    EXPECT_TRUE(MyFlurry::timer_Dic().empty()) << "the timer is forgotten even though nothing was sent";
}

TEST_F(MyFlurryTest, EndTimeSendsTheSecondsSinceTheFirstStartOfTheName) {
    MyFlurry::InitFirebase();
    // Moves the clock off zero, so a timer that measured from the start of the run would send 2.75
    // and not 2.5.
    e.Step(kDt);
    MyFlurry::StartTime("精灵岛时长");
    e.StepFrames(4, kDt);
    MyFlurry::StartTime("精灵岛时长");  // still running: the first start stays
    e.StepFrames(6, kDt);
    MyFlurry::EndTime("精灵岛时长");
    auto sent = engine::Trace::Get().OfKind("analytics");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["name"], "精灵岛时长");
    // Four and six steps of 0.25 s make 2.5 s. Had the second StartTime restarted the timer, the
    // result would be 1.5.
    EXPECT_DOUBLE_EQ(sent[0]["params"]["time"].get<double>(), 2.5);
    EXPECT_TRUE(MyFlurry::timer_Dic().empty());
}

TEST_F(MyFlurryTest, EndTimeWithoutARunningTimerWritesTheErrorLineAndSendsNothing) {
    MyFlurry::InitFirebase();
    // Uses up one timer, so the loop below covers a name whose timer has already ended as well as
    // one that was never started.
    MyFlurry::StartTime("雪国时长");
    MyFlurry::EndTime("雪国时长");
    engine::LogSink::Get().Clear();
    engine::Trace::Get().Clear();
    for (const char* name : {"雪国时长", "月宫时长"}) {
        MyFlurry::EndTime(name);
        EXPECT_TRUE(Logged(MyFlurry::kNoTimer, engine::LogLevel::Error)) << name;
        engine::LogSink::Get().Clear();
    }
    EXPECT_TRUE(AnalyticsNames().empty());
}

TEST_F(MyFlurryTest, TheFacadeStateBelongsToTheRun) {
    MyFlurry::InitFirebase();
    MyFlurry::StartTime("月宫时长");
    EXPECT_TRUE(MyFlurry::isFirebaseInit());
    {
        // The new engine becomes the current run while the first still exists, so readiness and
        // timers must not be shared between engines.
        engine::Engine next;
        EXPECT_FALSE(MyFlurry::isFirebaseInit()) << "a new run starts unready";
        EXPECT_TRUE(MyFlurry::timer_Dic().empty());
    }
}
