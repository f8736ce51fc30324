// Full-screen interstitial ads: shows one on request with sound and music
// muted and calls the caller back on the main thread, from this facade's
// per-frame step, once the ad has closed or failed to show.
//
// Headless, the advertising SDK is the stand-in script: `adsLoaded` is how
// many loaded interstitials it holds (each shown ad uses one; requests load
// nothing more), `adOpenSeconds` how long a shown ad stays open (real time),
// `adFails` makes a shown ad report failure, `rewardContentOpened` whether its
// content counts as opened.
#pragma once

#include <deque>
#include <vector>

#include "frame/CallBack.h"
#include "frame/MonoSingleton.h"

class AdMobInterstitialAds : public MonoSingleton<AdMobInterstitialAds> {
public:
    static constexpr const char* kAlertZh[] = {"网络异常", "啊哦！网络不太好，稍等再试试吧！", "确定"};
    static constexpr const char* kAlertEn[] = {"Connect Error", "Ah-oh! The network is not connected. Please try again!",
                                               "OK"};

    // Interstitials requested at start and when an empty stock is refilled.
    int adsCount = 2;
    // The start-up's flag; kept, read by nothing.
    bool initFlag = false;
    // Waiting for the shown ad to end; each receives whether its content opened.
    std::deque<CallBack<bool>> interstitialAdsQueue;
    // An ad closed or failed to show: the queue is released on the next update.
    bool canAdCallBack = false;
    bool isContentOpened = false;
    // The advertising SDK has been started in this run.
    bool isInitMobileAdsSDK = false;

    // Keeps the facade across scene loads, requests `adCount` ads, then runs
    // the consent step, which starts the SDK once ads may be requested.
    void InitInterstitialAds(int adCount, bool flag);
    // With an ad: mutes, shows it, and after it ended restores the volumes and
    // runs `call` from the per-frame step. Without one: `call` runs inside the call.
    void ShowAds(CallBack<> call);
    // With an ad as ShowAds, `call` receiving whether the ad's content opened.
    // Without one: the "Connect Error" alert, and `call` never runs.
    void ShowAds_FakeReward(CallBack<bool> call);
    // As above; `call` runs only when the content opened.
    void ShowAds_FakeReward(CallBack<> call);
    bool HaveLoadedAds() const;
    void RequestInterstitial();
    // Sound, then music volume of AudioManager: 0 mutes, 1 restores.
    static void ChangeAudioVolume(int volume);

    // Notices ads the SDK closed, then releases the queue when one ended.
    void Update() override;

private:
    struct ShownAd {
        float endsAt = 0;
        long long shownFrame = 0;
        bool fails = false;
    };
    // Shows the first ready ad and queues `call` behind a volume restore; false when none is ready.
    bool TryShow(CallBack<bool> call);
    void InitMobileAds();
    void InitAdmob();
    void NoticeEndedAds();

    std::vector<ShownAd> shownAds_;
};
