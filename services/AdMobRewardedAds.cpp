/*
 * Requests the start-up rewarded ads one by one; each request only logs a line and records a
 * native call, and no ad is held.
 */
#include "services/AdMobRewardedAds.h"

#include "services/StandIns.h"
#include "frame/MyConst.h"

void AdMobRewardedAds::InitRewardAds(int adCount) {
    engine::object::DontDestroyOnLoad(gameObject());
    adsCount = adCount;
    for (int i = 0; i < adsCount; ++i) RequestRewardedAd();
}

void AdMobRewardedAds::RequestRewardedAd() {
    engine::LogInfo("start load RewardedAd");
    StandIns::RecordNative("AdMobRewardedAds", "LoadRewardedAd", {{"adUnitId", MyConst::MyGameId.Ad_video}});
}
