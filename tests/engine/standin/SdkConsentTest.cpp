/*
 * Drives the consent fake through a real engine and checks the callbacks it makes, the answer it
 * gives and the JSON file it keeps from one instance to the next. Each test has a temporary
 * directory of its own. The tests make a request, step frames so that the answer can arrive on the
 * fake's worker thread and then read the CallLog, the state and the file.
 */
#include "engine/standin/sdk/FakeConsentSdk.h"

#include <cstdlib>
#include <filesystem>

#include "engine/data/Files.h"
#include "tests/engine/standin/SdkTestSupport.h"
#include "tests/support/LogLines.h"

namespace {

namespace fs = std::filesystem;
using engine::ConsentScript;
using engine::DebugGeography;
using engine::FakeConsentSdk;

class SdkConsent : public SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        std::string templ = (fs::temp_directory_path() / "pp-consent-XXXXXX").string();
        // mkdtemp writes the final name over the X characters, so it needs a writable buffer, and
        // templ holds the real path only after this call.
        ASSERT_NE(::mkdtemp(templ.data()), nullptr);
        dir_ = templ;
        file_ = (dir_ / "sdk" / "consent.json").string();
    }
    void TearDown() override {
        // With an error_code a failed removal is not thrown, so cleanup cannot fail a test.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // Runs the consent step as the facade does: update, then the form.
    void GiveConsent(FakeConsentSdk& sdk, CallLog& log) {
        // The form is asked for from inside the update callback, and only on an empty error, so a
        // failed update logs a single entry. Both callbacks hold log by reference; it must live
        // until the frames below are stepped.
        sdk.requestInfoUpdate({}, [&](const std::string& e) {
            log.Add("updated " + e);
            if (e.empty()) sdk.loadAndShowIfRequired([&](const std::string& fe) { log.Add("form " + fe); });
        });
        engine_.StepFrames(3);
    }
    fs::path dir_;
    std::string file_;
};

TEST_F(SdkConsent, CanRequestAdsSurvivesIntoASecondRun) {
    {
        FakeConsentSdk first(engine_, file_);
        EXPECT_FALSE(first.canRequestAds());
        CallLog log;
        GiveConsent(first, log);
        EXPECT_EQ(log.Calls(), (std::vector<std::string>{"updated ", "form "}));
        ExpectAllOn(log, first.workerId());
        EXPECT_TRUE(first.canRequestAds());
        EXPECT_TRUE(engine::File::Exists(file_)) << "written once the answer reached the main thread";
    }
    {
        // Built on the same path after first is gone, so its answer can come only from the file.
        FakeConsentSdk second(engine_, file_);
        EXPECT_TRUE(second.canRequestAds());
        second.reset();
        EXPECT_FALSE(second.canRequestAds());
    }
    // Shows that reset reached the file and not just the memory of second.
    FakeConsentSdk third(engine_, file_);
    EXPECT_FALSE(third.canRequestAds());
}

TEST_F(SdkConsent, ScriptedErrorsLeaveTheStateAsItWas) {
    struct Case {
        ConsentScript script;
        std::vector<std::string> calls;
        bool canRequestAds;
    };
    const Case cases[] = {
        {{.updateError = "Network error"}, {"updated Network error"}, false},
        {{.formError = "Form unavailable"}, {"updated ", "form Form unavailable"}, false},
        {{.canRequestAdsAfterForm = false}, {"updated ", "form "}, false},
        {{.frames = 2}, {"updated ", "form "}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.calls.back());
        // Consent saved by one case would otherwise be loaded by the next. A file that is not
        // there is no error for this call.
        fs::remove(file_);
        FakeConsentSdk sdk(engine_, file_);
        sdk.Script(c.script);
        CallLog log;
        GiveConsent(sdk, log);
        // With the three frames in GiveConsent this makes five, room for the script that sets
        // frames to 2.
        engine_.StepFrames(2);
        EXPECT_EQ(log.Calls(), c.calls);
        EXPECT_EQ(sdk.canRequestAds(), c.canRequestAds);
        // The file is expected only where consent was given; a refusal or an error writes none.
        EXPECT_EQ(engine::File::Exists(file_), c.canRequestAds);
    }
}

TEST_F(SdkConsent, RecordsTheRequestParameters) {
    FakeConsentSdk sdk(engine_, file_);
    sdk.requestInfoUpdate({.tagForUnderAgeOfConsent = true, .debugGeography = DebugGeography::Eea,
                           .testDeviceIds = {"device-1"}},
                          nullptr);
    auto p = sdk.LastParameters();
    EXPECT_TRUE(p.tagForUnderAgeOfConsent);
    EXPECT_EQ(p.debugGeography, DebugGeography::Eea);
    EXPECT_EQ(p.testDeviceIds, std::vector<std::string>{"device-1"});
    EXPECT_EQ(sdk.UpdateCount(), 1);
    auto lines = engine::Trace::Get().OfKind("native");
    // No frame has been stepped: the request is traced by the call itself, and building the fake
    // adds no native line.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["args"]["debugGeography"], "EEA");
    EXPECT_EQ(lines[0]["args"]["underAge"], true);
}

TEST_F(SdkConsent, PrivacyOptionsFormAnswersOnTheWorker) {
    FakeConsentSdk sdk(engine_, file_);
    sdk.Script({.privacyFormError = "Privacy options form is not required"});
    CallLog log;
    sdk.showPrivacyOptionsForm([&](const std::string& e) { log.Add(e); });
    EXPECT_TRUE(log.Calls().empty());
    engine_.Step(1.0f / 60);
    EXPECT_EQ(log.Calls(), std::vector<std::string>{"Privacy options form is not required"});
    ExpectAllOn(log, sdk.workerId());
}

TEST_F(SdkConsent, AnUnreadableStateFileMeansNoConsentYet) {
    // SetUp does not create the sdk directory, so this write has to make it.
    ASSERT_TRUE(engine::File::WriteAllText(file_, "{not json"));
    FakeConsentSdk sdk(engine_, file_);
    EXPECT_FALSE(sdk.canRequestAds());
    EXPECT_EQ(LogLineCount(engine::LogLevel::Warning, "unreadable"), 1);
}

}  // namespace
