/*
 * Checks a fake ad SDK whose answers arrive on its own worker thread, paced by the frames the test
 * steps. A load is requested, its scripted answer comes due during a step or on command, and the
 * handler writes a line to a CallLog, from which both order and thread are checked. Stepping and
 * firing return after the due handlers have run, so tests read the log straight away without
 * waiting.
 */
#include "engine/standin/sdk/FakeAdSdk.h"

#include "tests/engine/standin/SdkTestSupport.h"

namespace {

using engine::AdKind;
using engine::AdLoadScript;
using engine::FakeAd;
using engine::FakeAdSdk;

class SdkAd : public SdkTest {
protected:
    // The callback keeps a reference to the log and a pointer to the fixture, so both must outlive
    // a pending load. It runs on the worker while tests read ads_ from their own thread, hence the
    // lock.
    FakeAdSdk::LoadCallback Keep(CallLog& log) {
        return [this, &log](std::shared_ptr<FakeAd> ad, const std::string& error) {
            log.Add(ad ? "ad " + std::to_string(ad->id()) : "error " + error);
            std::lock_guard<std::mutex> lock(adsMutex_);
            if (ad) ads_.push_back(ad);
        };
    }
    // Steps until the load is answered, then returns the ad kept last, or null when none was kept.
    // The answer has to come within ten frames, because the callback refers to the local log.
    std::shared_ptr<FakeAd> LoadOne(FakeAdSdk& sdk, AdKind kind) {
        CallLog log;
        sdk.load(kind, "unit", Keep(log));
        for (int i = 0; i < 10 && log.Calls().empty(); ++i) engine_.Step(1.0f / 60);
        std::lock_guard<std::mutex> lock(adsMutex_);
        return ads_.empty() ? nullptr : ads_.back();
    }
    std::mutex adsMutex_;
    std::vector<std::shared_ptr<FakeAd>> ads_;
};

TEST_F(SdkAd, LoadAnswersOnTheWorkerAfterTheScriptedFrames) {
    struct Case {
        AdLoadScript script;
        std::string answer;
    };
    const Case cases[] = {
        {{.frames = 1}, "ad 1"},
        {{.frames = 4}, "ad 1"},
        {{.frames = 3, .error = "No fill"}, "error No fill"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script.frames);
        // A new SDK for each case starts its ids again, which is why both successes expect "ad 1".
        FakeAdSdk sdk(engine_);
        sdk.Script(AdKind::Interstitial, c.script);
        CallLog log;
        sdk.load(AdKind::Interstitial, "unit-a", Keep(log));
        EXPECT_TRUE(log.Calls().empty()) << "never answered inside the call";
        // An answer scripted for frame n must be absent after n - 1 steps and present after one
        // more; for n = 1 this steps nothing.
        engine_.StepFrames(c.script.frames - 1);
        EXPECT_TRUE(log.Calls().empty());
        engine_.Step(1.0f / 60);
        EXPECT_EQ(log.Calls(), std::vector<std::string>{c.answer});
        ExpectAllOn(log, sdk.workerId());
    }
}

TEST_F(SdkAd, WaitingLoadsAnswerOnCommandAndPoolsStayApart) {
    FakeAdSdk sdk(engine_);
    sdk.Script(AdKind::Rewarded, {.manual = true});
    CallLog log;
    sdk.load(AdKind::Rewarded, "video", Keep(log));
    sdk.load(AdKind::Rewarded, "video", Keep(log));
    sdk.load(AdKind::Interstitial, "inter", Keep(log));
    engine_.StepFrames(5);
    // The interstitial was requested third but gets id 1, since ids are given out when a load
    // succeeds. The failed load below takes none, so the next success is "ad 2".
    EXPECT_EQ(log.Calls(), std::vector<std::string>{"ad 1"}) << "only the interstitial answers by itself";
    EXPECT_EQ(sdk.WaitingLoads(AdKind::Rewarded), 2);
    EXPECT_EQ(sdk.WaitingLoads(AdKind::Interstitial), 0);
    EXPECT_FALSE(sdk.AnswerLoad(AdKind::Interstitial));

    EXPECT_TRUE(sdk.AnswerLoad(AdKind::Rewarded, "Network error"));
    EXPECT_TRUE(sdk.AnswerLoad(AdKind::Rewarded));
    EXPECT_EQ(log.Calls(), (std::vector<std::string>{"ad 1", "error Network error", "ad 2"}));
    ExpectAllOn(log, sdk.workerId());
    ASSERT_EQ(sdk.Ads(AdKind::Rewarded).size(), 1u);
    EXPECT_EQ(sdk.Ads(AdKind::Rewarded)[0]->kind(), AdKind::Rewarded);
    ASSERT_EQ(sdk.Ads(AdKind::Interstitial).size(), 1u);
    EXPECT_EQ(sdk.Ads(AdKind::Interstitial)[0]->responseInfo(), "FakeAdSdk response");
}

TEST_F(SdkAd, AShownAdReportsThatItCannotBeShownAgain) {
    FakeAdSdk sdk(engine_);
    auto ad = LoadOne(sdk, AdKind::Interstitial);
    ASSERT_TRUE(ad);
    CallLog log;
    ad->onFailedToShow([&](const std::string& e) { log.Add("failed " + e); });
    EXPECT_TRUE(ad->canShow());
    ad->show();
    EXPECT_FALSE(ad->canShow());
    // A second show does not fail in the call: the error reaches the handler on the worker during
    // the next step.
    ad->show();
    EXPECT_TRUE(log.Calls().empty());
    engine_.Step(1.0f / 60);
    EXPECT_EQ(log.Calls(), std::vector<std::string>{"failed The ad has already been shown."});
    ExpectAllOn(log, sdk.workerId());

    auto other = LoadOne(sdk, AdKind::Interstitial);
    other->destroy();
    EXPECT_FALSE(other->canShow());
    EXPECT_TRUE(other->destroyed());
}

TEST_F(SdkAd, EventsFireInAnyOrderOnTheWorker) {
    FakeAdSdk sdk(engine_);
    auto ad = LoadOne(sdk, AdKind::Rewarded);
    ASSERT_TRUE(ad);
    CallLog log;
    ad->onOpened([&] { log.Add("opened"); });
    ad->onClosed([&] { log.Add("closed"); });
    ad->onFailedToShow([&](const std::string& e) { log.Add("failed " + e); });
    ad->show([&](const std::string& type, double amount) { log.Add("reward " + type + " " + std::to_string(int(amount))); });

    // Events are accepted in an order no real ad would follow, here closed before opened, so
    // callers can be tested against it.
    EXPECT_TRUE(sdk.FireClosed(ad->id()));
    EXPECT_EQ(log.Calls().size(), 1u) << "a firing command returns once the handler ran";
    EXPECT_TRUE(sdk.FireReward(ad->id(), "coins", 3));
    EXPECT_TRUE(sdk.FireOpened(ad->id()));
    EXPECT_TRUE(sdk.FireFailedToShow(ad->id(), "Internal error"));
    EXPECT_EQ(log.Calls(), (std::vector<std::string>{"closed", "reward coins 3", "opened", "failed Internal error"}));
    ExpectAllOn(log, sdk.workerId());
    EXPECT_FALSE(sdk.FireOpened(999));
}

TEST_F(SdkAd, AHandlerMayCallTheSdkAgainFromTheWorker) {
    FakeAdSdk sdk(engine_);
    auto ad = LoadOne(sdk, AdKind::Interstitial);
    ASSERT_TRUE(ad);
    CallLog log;
    // What the facade does on close: destroy the ad and request a replacement.
    ad->onClosed([&] {
        // This runs on the worker while FireClosed waits for it to finish. SDK calls made here
        // must not wait for the worker in turn, or neither would end. `ad` is captured by
        // reference, so the ad's handler does not own the ad and keep it alive.
        ad->destroy();
        sdk.load(AdKind::Interstitial, "unit", Keep(log));
    });
    ad->show();
    sdk.FireClosed(ad->id());
    EXPECT_TRUE(ad->destroyed());
    EXPECT_TRUE(log.Calls().empty());
    engine_.Step(1.0f / 60);
    EXPECT_EQ(log.Calls(), std::vector<std::string>{"ad 2"});
    EXPECT_EQ(sdk.Ads(AdKind::Interstitial).size(), 1u);
}

TEST_F(SdkAd, StartIsCountedAndTheTraceHasALinePerCallAndEvent) {
    FakeAdSdk sdk(engine_);
    CallLog log;
    sdk.start([&] { log.Add("started"); });
    sdk.start(nullptr);
    EXPECT_EQ(sdk.StartCount(), 2);
    auto ad = LoadOne(sdk, AdKind::Interstitial);
    ExpectAllOn(log, sdk.workerId());
    EXPECT_EQ(log.Calls(), std::vector<std::string>{"started"});
    ad->show();
    sdk.FireClosed(ad->id());
    ad->destroy();
    // Both "started" events follow "call load" because they are delivered by the steps inside
    // LoadOne. The start with a null handler still leaves its event line.
    EXPECT_EQ(Native("AdSdk"), (std::vector<std::string>{"call start", "call start", "call load", "event started",
                                                          "event started", "event loaded", "call show", "event closed",
                                                          "call destroy"}));
}

TEST_F(SdkAd, NothingRunsOnceTheSdkIsGone) {
    CallLog log;
    std::shared_ptr<FakeAd> ad;
    {
        FakeAdSdk sdk(engine_);
        ad = LoadOne(sdk, AdKind::Interstitial);
        // This load is still pending when the SDK is destroyed at the end of the block. It must be
        // dropped, not answered later, while the ad itself lives on through `ad` and has to accept
        // calls.
        sdk.load(AdKind::Interstitial, "unit", Keep(log));
    }
    engine_.StepFrames(3);
    EXPECT_TRUE(log.Calls().empty());
    ASSERT_TRUE(ad);
    EXPECT_FALSE(ad->canShow());
    ad->show();
    ad->destroy();
}

}  // namespace
