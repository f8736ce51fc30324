/*
 * Plays scripted interstitial ads and gives callers their answer after the ad ends, not when it
 * opens. TryShow uses up one loaded ad, mutes the audio, queues the callbacks and notes when the
 * ad is due to end. Update looks for ended ads and then runs the queued callbacks with the opened
 * flag. The ShowAds variants differ mainly in what they do when no ad could be shown.
 */
#include "services/AdMobInterstitialAds.h"

#include <algorithm>

#include "services/StandIns.h"
#include "frame/AudioManager.h"
#include "frame/DontDestory.h"
#include "frame/MyConst.h"

namespace {

constexpr const char* kService = "AdMobInterstitialAds";

}  // namespace

void AdMobInterstitialAds::InitInterstitialAds(int adCount, bool flag) {
    adsCount = adCount;
    initFlag = flag;
    engine::object::DontDestroyOnLoad(gameObject());
    for (int i = 0; i < adsCount; ++i) RequestInterstitial();
    InitMobileAds();
}

void AdMobInterstitialAds::InitMobileAds() {
    // The consent step of the headless run allows ad requests at once.
    StandIns::RecordNative("UMPController", "Start", {{"deviceId", ""}});
    InitAdmob();
}

void AdMobInterstitialAds::InitAdmob() {
    // A repeated call records no second initialization.
    if (isInitMobileAdsSDK) return;
    isInitMobileAdsSDK = true;
    StandIns::RecordNative(kService, "InitializeSdk");
}

void AdMobInterstitialAds::RequestInterstitial() {
    engine::LogInfo("start load InterstitialAd");
    StandIns::RecordNative(kService, "LoadInterstitial", {{"adUnitId", MyConst::MyGameId.Ad_interstitial}});
}

bool AdMobInterstitialAds::HaveLoadedAds() const { return StandIns::Get().script.adsLoaded > 0; }

bool AdMobInterstitialAds::TryShow(CallBack<bool> call) {
    StandInScript& sdk = StandIns::Get().script;
    if (sdk.adsLoaded <= 0 && adsCount > 0)
        for (int i = 0; i < adsCount; ++i) RequestInterstitial();
    // Nothing has been queued or muted at this point, so on false the callback does not run and
    // the caller has to deal with it.
    if (sdk.adsLoaded <= 0) return false;

    --sdk.adsLoaded;
    engine::LogError("---插屏显示");
    ChangeAudioVolume(0);
    // Queued ahead of the caller's callback, so the volume is back at 1 before that callback runs.
    interstitialAdsQueue.push_back([](bool) { ChangeAudioVolume(1); });
    interstitialAdsQueue.push_back(std::move(call));

    // With adOpenSeconds 2, an ad shown at 10 s gets endsAt 12; a negative setting counts as 0,
    // and a failing ad gets 10.
    ShownAd ad;
    ad.shownFrame = engine::Time::frameCount();
    ad.fails = sdk.adFails;
    // A failing ad reports at once; the release still waits for the next update.
    ad.endsAt = engine::Time::realtimeSinceStartup() + (ad.fails ? 0.0f : std::max(0.0f, sdk.adOpenSeconds));
    shownAds_.push_back(ad);
    StandIns::RecordNative(kService, "Show",
                                   {{"openSeconds", engine::TraceFloat(sdk.adOpenSeconds)}, {"fails", ad.fails}});
    if (!ad.fails && sdk.rewardContentOpened) {
        isContentOpened = true;
        engine::LogInfo("插屏显示");
    }
    return true;
}

void AdMobInterstitialAds::ShowAds(CallBack<> call) {
    // The callback runs either from the queue or from the line below, never both, so the caller
    // goes on with or without an ad.
    bool shown = TryShow([call](bool) { InvokeCallBack(call); });
    if (!shown) InvokeCallBack(call);
}

void AdMobInterstitialAds::ShowAds_FakeReward(CallBack<bool> call) {
    // When no ad could be shown the callback is not run at all; the player gets the alert in their
    // language instead.
    if (TryShow([call](bool opened) { InvokeCallBack(call, opened); })) return;
    const auto& texts = DontDestory::Iszh() ? kAlertZh : kAlertEn;
    nlohmann::ordered_json strings = nlohmann::ordered_json::array();
    for (const char* s : texts) strings.push_back(s);
    StandIns::RecordNative("MyAlert", "ShowAlertDialog", {{"strings", strings}});
}

void AdMobInterstitialAds::ShowAds_FakeReward(CallBack<> call) {
    // Naming CallBack<bool> selects the other overload rather than this one.
    ShowAds_FakeReward(CallBack<bool>([call](bool opened) {
        // An ad that failed or was closed without the opened flag leaves the caller's action out.
        if (opened) InvokeCallBack(call);
    }));
}

void AdMobInterstitialAds::ChangeAudioVolume(int volume) {
    AudioManager* audio = AudioManager::Instance();
    if (!audio) return;
    audio->ChangeSoundVolume(static_cast<float>(volume));
    audio->ChangeMusicVolume(static_cast<float>(volume));
}

// An ad shown in frame 100 is noticed in frame 101 at the earliest, even when its end time has
// already passed. The small tolerance on the time absorbs float rounding, so an ad is not held for
// another frame by a tiny difference.
void AdMobInterstitialAds::NoticeEndedAds() {
    float now = engine::Time::realtimeSinceStartup();
    long long frame = engine::Time::frameCount();
    for (auto it = shownAds_.begin(); it != shownAds_.end();) {
        // The SDK's event lands between frames, so the frame that showed the ad never releases it.
        if (frame <= it->shownFrame || now + 1e-5f < it->endsAt) {
            ++it;
            continue;
        }
        canAdCallBack = true;
        if (it->fails) {
            engine::LogError("---插屏没显示出来 with error : stand-in ad failed to show");
            StandIns::RecordNative(kService, "FailedToShow");
        } else {
            StandIns::RecordNative(kService, "Closed");
            // A closed ad is replaced by one request.
            RequestInterstitial();
            engine::LogError("---插屏关闭");
        }
        // erase returns the next entry, so the iterator is advanced by hand only for ads that
        // stay.
        it = shownAds_.erase(it);
    }
}

void AdMobInterstitialAds::Update() {
    NoticeEndedAds();
    if (!canAdCallBack) return;
    // Only what waited when the release began runs now: an action that shows a
    // new ad queues for that ad's own release, with its own opened flag.
    std::deque<CallBack<bool>> released;
    // The swap also keeps the loop below off the live queue, where a push_back by an action would
    // invalidate the iterators.
    released.swap(interstitialAdsQueue);
    bool opened = isContentOpened;
    // Both flags are cleared before the actions run; clearing them afterwards would wipe an
    // isContentOpened set by an action that shows a new ad.
    canAdCallBack = false;
    isContentOpened = false;
    for (auto& action : released) InvokeCallBack(action, opened);
}
