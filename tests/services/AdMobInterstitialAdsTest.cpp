/*
 * Drives the interstitial ad facade on a stepped clock and checks when the volumes drop to 0, when
 * they return to 1 and on which frame a callback runs. A test scripts the ad stock and the ad's
 * behaviour through script(), calls ShowAds or ShowAds_FakeReward, then steps the engine; native
 * calls are read back from the trace. Callbacks made by Note write their name, the volumes and the
 * frame into the shared journal. One comparison with At therefore checks both the restored sound
 * and the timing.
 */
#include <string>
#include <vector>

#include "frame/AudioManager.h"
#include "services/AdMobInterstitialAds.h"
#include "tests/services/ServiceTestBase.h"

namespace {

// Exact in binary, so a scripted open time ends on a known frame.
constexpr float kDt = 0.25f;

class AdMobInterstitialAdsTest : public ServiceTestBase {
protected:
    AdMobInterstitialAds* ads = nullptr;
    std::vector<std::string> journal;

    // The base set-up has to run first: it clears the trace, so the load and SDK records that the
    // tests count come from the init call below.
    void SetUp() override {
        ServiceTestBase::SetUp();
        ads = AdMobInterstitialAds::Instance();
        ads->InitInterstitialAds(2, true);
        e.Step(kDt);  // the facade starts updating
    }
    static float SoundVolume() { return AudioManager::Instance()->soundVolume; }
    static float MusicVolume() { return AudioManager::Instance()->musicAudioSource->volume(); }
    // A callback that notes its name and the volumes it found.
    CallBack<> Note(const std::string& name) {
        // Volumes and frame are read when the callback runs, not when Note is called. The cast to
        // int cuts the fraction, so a half restored volume of 0.5 is noted as 0 and fails the
        // comparison with At.
        return [this, name] {
            journal.push_back(name + " sound=" + std::to_string(int(SoundVolume())) +
                              " music=" + std::to_string(int(MusicVolume())) +
                              " frame=" + std::to_string(engine::Time::frameCount()));
        };
    }
    // The expected journal entry has both volumes at 1, so a callback that ran before the sound
    // was restored does not match.
    std::string At(const std::string& name, long long frame) const {
        return name + " sound=1 music=1 frame=" + std::to_string(frame);
    }
};

}  // namespace

TEST_F(AdMobInterstitialAdsTest, StartUpRequestsTheStockStartsTheSdkOnceAndSurvivesSceneLoads) {
    EXPECT_EQ(ads->adsCount, 2);
    EXPECT_EQ(ads->gameObject()->scene(), e.persistentScene());
    EXPECT_EQ(Native("AdMobInterstitialAds", "LoadInterstitial").size(), 2u);
    // The trace is not cleared before this second init, so another SDK start would show up as a
    // second InitializeSdk record.
    ads->InitInterstitialAds(2, true);
    EXPECT_EQ(Native("AdMobInterstitialAds", "InitializeSdk").size(), 1u) << "the SDK starts once per run";
}

TEST_F(AdMobInterstitialAdsTest, WithoutAnAdTheCallbackRunsInsideTheCallAndTheStockIsRequested) {
    script().adsLoaded = 0;
    // Drops the two load records left by SetUp; the two counted below then come from ShowAds
    // alone.
    engine::Trace::Get().Clear();
    bool ran = false;
    ads->ShowAds([&] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_EQ(Native("AdMobInterstitialAds", "LoadInterstitial").size(), 2u);
    EXPECT_TRUE(Native("AdMobInterstitialAds", "Show").empty());
    EXPECT_EQ(SoundVolume(), 1);
    EXPECT_EQ(MusicVolume(), 1);
}

TEST_F(AdMobInterstitialAdsTest, AnAdOpenFiveSecondsMutesForFiveSecondsThenRestoresBeforeTheCallback) {
    script().adsLoaded = 1;
    script().adOpenSeconds = 5;
    ads->ShowAds(Note("back"));
    EXPECT_EQ(script().adsLoaded, 0) << "the shown ad is used up";
    // Nineteen steps of 0.25 s make 4.75 s. Each pass checks before it steps, so muting is seen
    // from the show itself up to 4.5 s, and the check after the loop covers 4.75 s.
    for (int i = 0; i < 19; ++i) {
        EXPECT_EQ(SoundVolume(), 0) << "frame " << i;
        EXPECT_EQ(MusicVolume(), 0) << "frame " << i;
        e.Step(kDt);
    }
    EXPECT_TRUE(journal.empty()) << "4.75 s after the show the ad is still open";
    EXPECT_EQ(SoundVolume(), 0);
    // The twentieth step reaches 20 * 0.25 = 5 s, the scripted open time, so the release has to
    // fall in exactly this frame.
    e.Step(kDt);
    long long releaseFrame = engine::Time::frameCount();
    EXPECT_EQ(journal, std::vector<std::string>{At("back", releaseFrame)});
    ASSERT_EQ(Native("AdMobInterstitialAds", "Closed").size(), 1u);
    EXPECT_EQ(Native("AdMobInterstitialAds", "Closed")[0]["frame"], releaseFrame);
    e.StepFrames(3, kDt);
    EXPECT_EQ(journal.size(), 1u) << "a release runs each callback once";
}

TEST_F(AdMobInterstitialAdsTest, TwoShowsBeforeOneReleaseRunBothCallbacksAtThatReleaseInOrder) {
    script().adsLoaded = 2;
    script().adOpenSeconds = 1;
    ads->ShowAds(Note("first"));
    e.Step(kDt);
    ads->ShowAds(Note("second"));
    // One step plus these three make 1 s, when the first ad closes. The second ad has been open
    // for only 0.75 s by then, yet its callback leaves with the first because one release empties
    // the whole queue.
    e.StepFrames(3, kDt);
    long long releaseFrame = engine::Time::frameCount();
    EXPECT_EQ(journal, (std::vector<std::string>{At("first", releaseFrame), At("second", releaseFrame)}));
    // Eight steps are 2 s, long enough for the second ad's one second to run out as well. Its
    // close must not run a callback again.
    e.StepFrames(8, kDt);
    EXPECT_EQ(journal.size(), 2u) << "the second ad's close finds an empty queue";
}

TEST_F(AdMobInterstitialAdsTest, AnAdShownFromAReleasedCallbackWaitsForItsOwnClose) {
    script().adsLoaded = 2;
    script().adOpenSeconds = 1;
    // The second show is made while the first release is still running its callbacks. The new
    // callback must not be picked up by that same release.
    ads->ShowAds([&] {
        Note("first")();
        ads->ShowAds(Note("second"));
    });
    // Four steps close the first ad at 1 s. The second starts its own second there, so three more
    // steps leave it open and the fourth closes it.
    e.StepFrames(4, kDt);
    ASSERT_EQ(journal.size(), 1u) << "the second ad has just been shown";
    EXPECT_EQ(SoundVolume(), 0) << "the second ad mutes again";
    e.StepFrames(3, kDt);
    EXPECT_EQ(journal.size(), 1u);
    e.Step(kDt);
    EXPECT_EQ(journal.back(), At("second", engine::Time::frameCount()));
}

TEST_F(AdMobInterstitialAdsTest, AnAdWithNoOpenTimeReleasesOnTheNextFrameNotInTheShowingFrame) {
    script().adsLoaded = 1;
    script().adOpenSeconds = 0;
    // Shown from the main-thread phase, which runs before the facade's update of the same frame.
    long long shownFrame = -1;
    e.PostMain([&] {
        shownFrame = engine::Time::frameCount();
        ads->ShowAds(Note("back"));
    });
    // This one step runs the posted show and then the facade's update. With an open time of 0 the
    // ad could be released at once, so an empty journal shows that the release waits a frame.
    e.Step(kDt);
    EXPECT_TRUE(journal.empty());
    e.Step(kDt);
    EXPECT_EQ(journal, std::vector<std::string>{At("back", shownFrame + 1)});
}

TEST_F(AdMobInterstitialAdsTest, AnAdThatFailsToShowRestoresTheVolumesAndCallsBackOnTheNextFrame) {
    script().adsLoaded = 1;
    script().adFails = true;
    ads->ShowAds(Note("back"));
    // The sound is muted as soon as the show is requested, even though this ad will fail, so the
    // failure path has to restore it too.
    EXPECT_EQ(SoundVolume(), 0);
    e.Step(kDt);
    EXPECT_EQ(journal, std::vector<std::string>{At("back", engine::Time::frameCount())});
    EXPECT_EQ(Native("AdMobInterstitialAds", "FailedToShow").size(), 1u);
    EXPECT_TRUE(Logged("---插屏没显示出来 with error : stand-in ad failed to show", engine::LogLevel::Error));
}

TEST_F(AdMobInterstitialAdsTest, FakeRewardWithoutAnAdShowsTheAlertInTheLanguageAndNeverCallsBack) {
    // Both Chinese settings expect the same simplified strings here, unlike the rating alert,
    // which has a traditional text of its own.
    struct Case {
        const char* language;
        std::vector<std::string> strings;
    } cases[] = {
        {"English", {"Connect Error", "Ah-oh! The network is not connected. Please try again!", "OK"}},
        {"ChineseSimplified", {"网络异常", "啊哦！网络不太好，稍等再试试吧！", "确定"}},
        {"ChineseTraditional", {"网络异常", "啊哦！网络不太好，稍等再试试吧！", "确定"}},
    };
    script().adsLoaded = 0;
    for (const Case& c : cases) {
        engine::AppInfo::Get().systemLanguage = c.language;
        // The language answer is cached, so it has to be dropped after each change of
        // systemLanguage; otherwise a later case could still get the alert of an earlier language.
        DontDestory::ResetIszhCache();
        engine::Trace::Get().Clear();
        bool ran = false;
        ads->ShowAds_FakeReward([&] { ran = true; });
        // Five frames give a delayed callback time to appear before the test decides that none
        // came.
        e.StepFrames(5, kDt);
        EXPECT_FALSE(ran) << c.language;
        auto alerts = Native("MyAlert", "ShowAlertDialog");
        ASSERT_EQ(alerts.size(), 1u) << c.language;
        EXPECT_EQ(alerts[0]["args"]["strings"].get<std::vector<std::string>>(), c.strings) << c.language;
    }
    EXPECT_EQ(SoundVolume(), 1) << "no ad shown, nothing muted";
}

TEST_F(AdMobInterstitialAdsTest, FakeRewardCallsBackOnlyWhenTheAdContentOpened) {
    // The last row scripts the content as opened, so only the failed show can explain the missing
    // reward.
    struct Case {
        const char* what;
        bool fails;
        bool contentOpened;
        bool expectRun;
    } cases[] = {
        {"opened and closed", false, true, true},
        {"closed without opening", false, false, false},
        {"failed to show", true, true, false},
    };
    for (const Case& c : cases) {
        // Two shows follow and each uses up one ad, so the stock is refilled for every case.
        script().adsLoaded = 2;
        script().adOpenSeconds = 0.5f;
        script().adFails = c.fails;
        script().rewardContentOpened = c.contentOpened;
        int runs = 0;
        std::vector<bool> received;
        ads->ShowAds_FakeReward([&] { ++runs; });
        ads->ShowAds_FakeReward([&](bool opened) { received.push_back(opened); });
        // Four steps make 1 s, twice the scripted 0.5 s, so both ads are over before the next case
        // changes the script.
        e.StepFrames(4, kDt);
        EXPECT_EQ(runs, c.expectRun ? 1 : 0) << c.what;
        // The expected vector holds one element, so this checks the number of calls as well as the
        // flag: a failed ad reports false once.
        EXPECT_EQ(received, std::vector<bool>{c.expectRun}) << c.what << ": the flag form always hears the result";
        EXPECT_EQ(SoundVolume(), 1) << c.what;
        EXPECT_EQ(MusicVolume(), 1) << c.what;
        EXPECT_FALSE(ads->isContentOpened) << c.what << ": cleared by the release";
    }
}
