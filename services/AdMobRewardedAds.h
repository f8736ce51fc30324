// Rewarded video ads. Start-up only fills the stock for now; showing them
// comes with the rewarded-ad countdown panel.
#pragma once

#include "frame/MonoSingleton.h"

class AdMobRewardedAds : public MonoSingleton<AdMobRewardedAds> {
public:
    // Rewarded ads requested at start.
    int adsCount = 2;

    // Keeps the facade across scene loads and requests `adCount` rewarded ads.
    void InitRewardAds(int adCount);
    void RequestRewardedAd();
};
