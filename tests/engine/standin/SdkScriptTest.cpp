/*
 * Checks the JSON settings that script the SDK fakes. Settings go in through SdkFakes::Apply, or
 * through app::RunScenario, which reads them from settings.sdk in a scenario file. Valid ones must
 * show up in the fakes, wrong ones must be refused as a whole with the path of the bad key, and a
 * scripted run must repeat its native trace exactly.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/Scenario.h"
#include "engine/data/AppPaths.h"
#include "engine/standin/sdk/SdkFakes.h"
#include "tests/engine/standin/SdkTestSupport.h"
#include "tests/support/TestPaths.h"

namespace {

using namespace engine;
using nlohmann::json;

class SdkScript : public SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        dir_ = UniqueTestPath("pp-sdk-script-");
        // Clears anything left at this path, so a test does not start from saved state.
        std::filesystem::remove_all(dir_);
        AppPaths::Get().SetPersistentDataPath(dir_.string());
    }
    void TearDown() override {
        AppPaths::Reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::filesystem::path dir_;
};

TEST_F(SdkScript, SettingsReachEveryFake) {
    SdkFakes& f = SdkFakes::Get();
    std::string error;
    ASSERT_TRUE(f.Apply(json::parse(R"({
        "ads": {"interstitial": {"frames": 4, "error": "No fill"}, "rewarded": {"manual": true}},
        "consent": {"canRequestAds": true, "formError": "busy", "frames": 2},
        "analytics": {"status": "unavailableMissing", "frames": 30},
        "review": {"requestError": "storeNotFound"},
        "appOpen": {"splashFailure": "timeout", "fromBackground": true},
        "user": {"logined": true},
        "meta": {"channel": "store-a"}
    })"), &error)) << error;
    EXPECT_EQ(f.ads.ScriptOf(AdKind::Interstitial).frames, 4);
    EXPECT_EQ(f.ads.ScriptOf(AdKind::Interstitial).error, "No fill");
    EXPECT_TRUE(f.ads.ScriptOf(AdKind::Rewarded).manual);
    // True with no request made: canRequestAds in the settings sets the state the fake starts
    // from, while formError and frames go into its script.
    EXPECT_TRUE(f.consent.canRequestAds());
    EXPECT_EQ(f.consent.ScriptOf().formError, "busy");
    EXPECT_EQ(f.consent.ScriptOf().frames, 2);
    EXPECT_EQ(f.analytics.ScriptOf().status, DependencyStatus::UnavailableMissing);
    EXPECT_EQ(f.analytics.ScriptOf().frames, 30);
    EXPECT_EQ(f.review.ScriptOf().requestError, ReviewError::StoreNotFound);
    EXPECT_EQ(f.appOpen.ScriptOf().splashFailure, "timeout");
    EXPECT_TRUE(f.appOpen.IsFromBackground());
    EXPECT_TRUE(f.user.IsLogined());
    EXPECT_EQ(f.meta.Get("channel"), "store-a");
}

TEST_F(SdkScript, AWrongKeyOrValueIsNamedAndNothingIsApplied) {
    struct Case {
        const char* settings;
        // Matched as a part of the message, so an entry may give just the path, as the one for
        // frames -1 does.
        const char* error;
    };
    const Case cases[] = {
        {R"([])", "sdk must be an object"},
        {R"({"adz": {}})", "unknown setting \"sdk.adz\""},
        {R"({"ads": {"interstitial": {"frames": -1}}})", "sdk.ads.interstitial.frames"},
        {R"({"ads": {"banner": {}}})", "unknown setting \"sdk.ads.banner\""},
        {R"({"consent": {"canRequestAds": "yes"}})", "sdk.consent.canRequestAds must be true or false"},
        {R"({"analytics": {"status": "ready"}})", "sdk.analytics.status \"ready\" is not a known value"},
        {R"({"review": {"launchError": 3}})", "sdk.review.launchError must be a string"},
        {R"({"meta": {"n": 1}})", "sdk.meta.n must be a string"},
    };
    // The cases share these fakes, so user must still be logged out after each refusal.
    SdkFakes& f = SdkFakes::Get();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        json j = json::parse(c.settings);
        // Adds a valid part beside the wrong one, to catch an Apply that writes some settings
        // before it has checked the rest. The array case is left alone because indexing a JSON
        // array by a string key throws.
        if (j.is_object()) j["user"] = {{"logined", true}};
        std::string error;
        EXPECT_FALSE(f.Apply(j, &error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_FALSE(f.user.IsLogined()) << "a valid part of a wrong settings object is not applied";
    }
}

TEST_F(SdkScript, AScriptedRunGivesTheSameTraceEveryTime) {
    // Clears the trace and builds a new engine on each call, so the two results can be compared
    // line by line.
    auto run = [] {
        Trace::Get().Clear();
        Engine e;
        SdkFakes& f = SdkFakes::Get();
        f.ads.Script(AdKind::Interstitial, {.frames = 3});
        // Gives both runs the same start, since the form shown below can leave consent granted.
        f.consent.StartWith(false);
        // Each interstitial that loads starts a rewarded load from its callback, so two loads
        // become four. Calls made from callbacks are where thread timing could change the order of
        // the trace.
        for (int i = 0; i < 2; ++i) f.ads.load(AdKind::Interstitial, "unit", [&f](std::shared_ptr<FakeAd> ad, const std::string&) {
            if (ad) f.ads.load(AdKind::Rewarded, "video", nullptr);
        });
        f.consent.requestInfoUpdate({}, [&f](const std::string&) { f.consent.loadAndShowIfRequired(nullptr); });
        f.analytics.checkDependencies([&f](DependencyStatus) { f.analytics.logEvent("ready"); });
        // Six frames leave three for the interstitial script and three for the rewarded loads that
        // follow it.
        e.StepFrames(6);
        return Trace::Get().OfKind("native");
    };
    auto first = run();
    // Two empty traces would compare equal, so the first must hold something.
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(run(), first);
}

TEST_F(SdkScript, TheScenarioRunnerReadsTheSdkSettings) {
    std::string path = UniqueTestPath("pp_sdk_settings_").string() + ".json";
    struct Case {
        const char* file;
        // Expected exit code: 0 for a scenario that ran, 2 for one refused because frames is the
        // string "2" and not a number.
        int rc;
    };
    const Case cases[] = {
        {R"({"settings": {"sdk": {"ads": {"rewarded": {"frames": 2}}, "consent": {"canRequestAds": false}}}, "frames": 2})", 0},
        {R"({"settings": {"sdk": {"ads": {"rewarded": {"frames": "2"}}}}, "frames": 2})", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The unnamed stream is closed at the end of this statement, so the text is on disk before
        // RunScenario opens the file. Opening it also truncates, so the second case replaces the
        // first.
        std::ofstream(path) << c.file;
        std::ostringstream out, err;
        EXPECT_EQ(app::RunScenario(path, out, err), c.rc) << err.str();
        if (c.rc != 0) {
            // The runner reports the path from the root of the scenario, with settings in front of
            // the sdk path that Apply names.
            EXPECT_NE(err.str().find("settings.sdk.ads.rewarded.frames"), std::string::npos) << err.str();
        }
    }
    std::filesystem::remove(path);
}

}  // namespace
