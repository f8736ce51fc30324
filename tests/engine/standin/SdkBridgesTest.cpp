// The analytics, review, app-open ad, meta-data, kids' library, utility
// library and alert plugin fakes.
#include <gtest/gtest.h>

#include "engine/standin/sdk/FakeAlertPlugin.h"
#include "engine/standin/sdk/FakeAnalyticsSdk.h"
#include "engine/standin/sdk/FakeAppOpenAdSdk.h"
#include "engine/standin/sdk/FakeReviewSdk.h"
#include "engine/standin/sdk/FakeUserLibrary.h"
#include "engine/standin/sdk/FakeUtilsLibrary.h"
#include "tests/engine/standin/SdkTestSupport.h"
#include "tests/support/LogLines.h"

namespace {

using namespace engine;

using SdkAnalytics = SdkTest;

// The answer is due on the scripted frame, as with ad loads: 5 frames means silence for four steps
// and the status on the fifth. The script must be set before the check is requested.
TEST_F(SdkAnalytics, DependencyCheckAnswersAfterTheDelayAndEventsKeepTheirOrder) {
    struct Case {
        AnalyticsScript script;
        std::string status;
    };
    const Case cases[] = {
        {{DependencyStatus::Available, 1}, "available"},
        {{DependencyStatus::UnavailableUpdateRequired, 5}, "unavailableUpdateRequired"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        FakeAnalyticsSdk sdk(engine_);
        sdk.Script(c.script);
        CallLog log;
        sdk.logEvent("before");
        // An event logged from the continuation, on the SDK's thread, lands after it.
        sdk.checkDependencies([&](DependencyStatus s) {
            log.Add(DependencyStatusName(s));
            sdk.logEvent("from worker");
        });
        engine_.StepFrames(c.script.frames - 1);
        EXPECT_TRUE(log.Calls().empty());
        // Logged after the check was requested but before its answer, so it has to land between
        // "before" and the event that the continuation adds from the worker.
        sdk.logEvent("duration", "time", 12.5);
        engine_.Step(1.0f / 60);
        EXPECT_EQ(log.Calls(), std::vector<std::string>{c.status});
        ExpectAllOn(log, sdk.workerId());
        // Events logged from two threads share one list in the order of the calls. An event
        // without a parameter carries nullopt.
        const std::vector<AnalyticsEvent> expected = {
            {"before", std::nullopt}, {"duration", std::make_pair(std::string("time"), 12.5)}, {"from worker", std::nullopt}};
        EXPECT_EQ(sdk.Events(), expected);
    }
}

using SdkReview = SdkTest;

TEST_F(SdkReview, RequestAndLaunchAnswerAsynchronously) {
    struct Case {
        ReviewScript script;
        std::vector<std::string> calls;
    };
    // A failed request ends the chain, so the second case has a single line. An empty script lets
    // both steps succeed.
    const Case cases[] = {
        {{}, {"flow none", "launch none"}},
        {{.requestError = ReviewError::StoreNotFound}, {"flow storeNotFound"}},
        {{.launchError = ReviewError::ServiceUnavailable}, {"flow none", "launch serviceUnavailable"}},
    };
    for (const Case& c : cases) {
        // The last line names the case, because the first one, "flow none", is the same in two of
        // them.
        SCOPED_TRACE(c.calls.back());
        FakeReviewSdk sdk(engine_);
        sdk.Script(c.script);
        CallLog log;
        sdk.requestFlow([&](ReviewInfo info, ReviewError e) {
            log.Add(std::string("flow ") + ReviewErrorName(e));
            // The launch is requested from inside the first answer, on the worker, so the SDK must
            // accept calls from its own thread. The inner handler captures just the log, since
            // `info` is gone by the time it runs.
            if (e == ReviewError::None) sdk.launch(info, [&](ReviewError le) { log.Add(std::string("launch ") + ReviewErrorName(le)); });
        });
        EXPECT_TRUE(log.Calls().empty());
        // Three steps are enough for two answers in a row, the second of which is requested only
        // when the first arrives.
        engine_.StepFrames(3);
        EXPECT_EQ(log.Calls(), c.calls);
        ExpectAllOn(log, sdk.workerId());
    }
}

TEST_F(SdkReview, LaunchingInfoItNeverGaveFails) {
    FakeReviewSdk sdk(engine_);
    CallLog log;
    // The SDK never handed out this info. The refusal comes through the callback like any other
    // result, one step later.
    sdk.launch(ReviewInfo{42}, [&](ReviewError e) { log.Add(ReviewErrorName(e)); });
    engine_.Step(1.0f / 60);
    EXPECT_EQ(log.Calls(), std::vector<std::string>{"invalidRequest"});
}

class SdkAppOpen : public SdkTest {
protected:
    // The handlers are matched to the struct by position: splash complete, splash failed, then
    // open ad loaded, failed, showed and complete. Neighbours of the same signature could be
    // swapped and still compile, so keep the order. They refer to the log, which must outlive the
    // client.
    static AppOpenAdCallbacks Callbacks(CallLog& log) {
        return {[&log] { log.Add("splashComplete"); }, [&log](const std::string& r) { log.Add("splashFailed " + r); },
                [&log] { log.Add("openAdLoaded"); },   [&log](const std::string& r) { log.Add("openAdFailed " + r); },
                [&log] { log.Add("openAdShowed"); },   [&log] { log.Add("openAdComplete"); }};
    }
    CallLog log_;
};

TEST_F(SdkAppOpen, TheDefaultClientCompletesTheSplashAtOnce) {
    DefaultAppOpenAdClient client(Callbacks(log_));
    client.Init();
    client.CacheOpenAd("open", 1);
    client.ShowOpenAd();
    // Init, caching and showing an open ad call no handler in the default client. The splash does,
    // before ShowSplash returns and on the caller's own thread.
    EXPECT_TRUE(log_.Calls().empty());
    client.ShowSplash(6);
    EXPECT_EQ(log_.Calls(), std::vector<std::string>{"splashComplete"});
    EXPECT_EQ(log_.Threads()[0], std::this_thread::get_id());
    EXPECT_TRUE(client.IsAppBackground());
    EXPECT_TRUE(client.IsFromBackground());
}

TEST_F(SdkAppOpen, TheScriptedClientAnswersOnItsWorker) {
    struct Case {
        AppOpenScript script;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {{}, {"splashComplete", "openAdLoaded", "openAdShowed", "openAdComplete"}},
        {{.splashFailure = "timeout", .openAdFailure = "No fill"}, {"splashFailed timeout", "openAdFailed No fill", "openAdComplete"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.calls[0]);
        CallLog log;
        FakeAppOpenAdSdk sdk(engine_);
        sdk.Script(c.script);
        // The callbacks are handed over before any request, so each answer has somewhere to go.
        sdk.Init(Callbacks(log));
        sdk.InitSplash("splash");
        sdk.ShowSplash(6);
        sdk.CacheOpenAd("open", 1);
        // Splash and cached ad are answered in the same step, in the order they were requested.
        engine_.Step(1.0f / 60);
        // After a failed load there is nothing to show, so the second case has no "openAdShowed"
        // line.
        sdk.ShowOpenAd();
        engine_.Step(1.0f / 60);
        // Completion is never sent by itself here. The test fires it by hand, and it is delivered
        // even in the case where the ad failed to load.
        sdk.Fire(AppOpenEvent::OpenAdComplete);
        EXPECT_EQ(log.Calls(), c.calls);
        ExpectAllOn(log, sdk.workerId());
    }
}

TEST_F(SdkAppOpen, BackgroundQueriesAndMetaDataAreScripted) {
    FakeAppOpenAdSdk sdk(engine_);
    sdk.Init(Callbacks(log_));
    EXPECT_FALSE(sdk.IsAppBackground());
    // A script set after Init takes effect at once, with no step needed for the queries to change.
    sdk.Script({.background = true, .fromBackground = true});
    EXPECT_TRUE(sdk.IsAppBackground());
    EXPECT_TRUE(sdk.IsFromBackground());
    sdk.Fire(AppOpenEvent::SplashFailed, "no ad");
    EXPECT_EQ(log_.Calls(), std::vector<std::string>{"splashFailed no ad"});

    FakeMetaData meta;
    meta.Set("channel", "store-a");
    EXPECT_EQ(meta.Get("channel"), "store-a");
    EXPECT_EQ(meta.Get("missing"), "");
}

using SdkUser = SdkTest;

TEST_F(SdkUser, ParentVerifiedFiresOnceFromTheLibrarysThread) {
    FakeUserLibrary lib(engine_);
    EXPECT_TRUE(lib.DoInit());
    EXPECT_FALSE(lib.IsLogined());
    lib.SetLogined(true);
    EXPECT_TRUE(lib.IsLogined());
    // With no verification pending there is nothing to fire, and the call reports false.
    EXPECT_FALSE(lib.FireParentVerified());

    CallLog log;
    lib.ShowParentVerify([&] { log.Add("first"); });
    // A second request replaces the handler of the first, so "first" is never logged.
    lib.ShowParentVerify([&] { log.Add("verified"); });
    EXPECT_TRUE(lib.VerifyPending());
    EXPECT_TRUE(lib.FireParentVerified());
    EXPECT_EQ(log.Calls(), std::vector<std::string>{"verified"});
    ExpectAllOn(log, lib.workerId());
    // Firing used up the pending request; another one needs a new ShowParentVerify.
    EXPECT_FALSE(lib.FireParentVerified());

    lib.ShowUC();
    lib.ShowPrivacy();
    lib.ShowProtocol();
    lib.ShowFirstParentSetting();
    // The pages are recorded under their own names, which need not match the method:
    // ShowFirstParentSetting is listed as "showFirstSetting".
    EXPECT_EQ(lib.Pages(), (std::vector<std::string>{"showUC", "showPrivacy", "showProtocol", "showFirstSetting"}));
    lib.LogEvent("level", "count", UserEventValue{3});
    // The trace is shared, so the test takes the latest native line, which belongs to the LogEvent
    // just made. The count is stored as a number under its own key.
    auto lines = Trace::Get().OfKind("native");
    EXPECT_EQ(lines.back()["args"]["count"], 3);
}

using SdkUtils = SdkTest;

TEST_F(SdkUtils, RecordsItsCallsAndClosesTheLatestAlertFromItsThread) {
    FakeUtilsLibrary lib(engine_);
    EXPECT_FALSE(lib.FireClosed(0));
    lib.ShowLoading();
    EXPECT_TRUE(lib.LoadingShown());
    lib.HideLoading();
    EXPECT_FALSE(lib.LoadingShown());
    lib.ShowToast("saved", true);
    lib.GotoHuaweiMarket("appmarket://details?id=x");

    CallLog log;
    lib.ShowAlert("old", "m", {"No"}, [&](int i) { log.Add("old " + std::to_string(i)); });
    lib.ShowAlert("Rate this game", "please", {"Remind Me Later", "Rate it Now"},
                  [&](int i) { log.Add("rate " + std::to_string(i)); });
    // The close goes to the alert shown last, and 1 is the position of "Rate it Now" in its button
    // list. The older alert stays listed below but its handler does not run.
    EXPECT_TRUE(lib.FireClosed(1));
    EXPECT_EQ(log.Calls(), std::vector<std::string>{"rate 1"});
    ExpectAllOn(log, lib.workerId());

    ASSERT_EQ(lib.Alerts().size(), 2u);
    EXPECT_EQ(lib.Alerts()[1].buttons, (std::vector<std::string>{"Remind Me Later", "Rate it Now"}));
    ASSERT_EQ(lib.Toasts().size(), 1u);
    EXPECT_TRUE(lib.Toasts()[0].isLong);
    EXPECT_EQ(lib.StoreCalls(), std::vector<std::string>{"appmarket://details?id=x"});
    // The first FireClosed, made before any alert existed, leaves no line here, so the trace holds
    // one close event.
    EXPECT_EQ(Native("UtilsLibrary"),
              (std::vector<std::string>{"call showLoading", "call hideLoading", "call showToast", "call gotoHuaweiMarket",
                                        "call showAlert", "call showAlert", "event OnClosed"}));
}

using SdkAlert = SdkTest;

TEST_F(SdkAlert, TapsRunTheHandlerOnThePluginThread) {
    FakeAlertPlugin plugin(engine_);
    EXPECT_FALSE(plugin.TapButton(0));
    // A valid alert is a title, a message and one or two buttons. Two strings have no button, so
    // the call is refused with a logged error and nothing is added to the list.
    plugin.showAlertView({"Title", "Message"}, nullptr);
    EXPECT_TRUE(plugin.Alerts().empty());
    EXPECT_EQ(LogLineCount(LogLevel::Error, "3 or 4 strings"), 1);

    CallLog log;
    plugin.showAlertView({"Connect Error", "Try again", "OK"}, nullptr);
    EXPECT_TRUE(plugin.TapButton(0)) << "a tap with no handler is still a tap";
    plugin.showAlertView({"Rate this game", "please", "Remind Me Later", "Rate it Now"},
                         [&](int i) { log.Add(std::to_string(i)); });
    // The index is passed on exactly as given, without a check against the button count, so
    // handlers can be tested with negative values.
    EXPECT_TRUE(plugin.TapButton(-2));
    EXPECT_EQ(log.Calls(), std::vector<std::string>{"-2"});
    ExpectAllOn(log, plugin.workerId());
    // The refused call is not counted: the list holds the "OK" alert and the rating alert, whose
    // four strings are kept together.
    EXPECT_EQ(plugin.Alerts().size(), 2u);
    EXPECT_EQ(plugin.Alerts()[1].size(), 4u);
}

}  // namespace
