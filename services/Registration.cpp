/*
 * Ties the service components to the names the registry knows them by, and exposes chosen fields
 * and methods under names of their own. The names are plain strings, so renaming a C++ member does
 * not change them and the compiler does not notice a mismatch.
 */
#include "services/Registration.h"

#include "engine/asset/Registry.h"
#include "locations/den_kitchen/DD_LittleDragon.h"
#include "services/AdMobInterstitialAds.h"
#include "services/AdMobRewardedAds.h"
#include "services/DezoverseAnim.h"
#include "services/GetHighPraise.h"
#include "services/HintNewVersion.h"
#include "services/InAppReview.h"
#include "services/LoadingPromoPage.h"
#include "services/MyFlurry.h"
#include "services/MyVersionChecker.h"

void RegisterServiceStandIns() {
    using engine::RegisterComponent;
    RegisterComponent<LoadingPromoPage>("LoadingPromoPage")
        .Field("isFirst", &LoadingPromoPage::isFirst)
        .Field("showCount", &LoadingPromoPage::showCount)
        .Method("Show", &LoadingPromoPage::Show)
        .Method("TapItem", &LoadingPromoPage::TapItem);
    // Registered by type alone: apart from Update its calls are static, so they have no member
    // pointer to hand to Method as the instance methods above do.
    RegisterComponent<MyFlurry>("MyFlurry");
    RegisterComponent<AdMobInterstitialAds>("AdMobInterstitialAds")
        .Field("adsCount", &AdMobInterstitialAds::adsCount)
        .Field("canAdCallBack", &AdMobInterstitialAds::canAdCallBack)
        .Field("isContentOpened", &AdMobInterstitialAds::isContentOpened);
    RegisterComponent<AdMobRewardedAds>("AdMobRewardedAds").Field("adsCount", &AdMobRewardedAds::adsCount);
    // InitAnim needs no entry of its own, since PlayAnim runs it first.
    RegisterComponent<DezoverseAnim>("DezoverseAnim")
        .Field("isInit", &DezoverseAnim::isInit)
        .Field("alpha", &DezoverseAnim::alpha)
        .Method("PlayAnim", &DezoverseAnim::PlayAnim)
        .Method("Skip", &DezoverseAnim::Skip);
    RegisterComponent<MyVersionChecker>("MyVersionChecker").Method("CheckVersion", &MyVersionChecker::CheckVersion);
    RegisterComponent<HintNewVersion>("HintNewVersion");
    RegisterComponent<GetHighPraise>("GetHighPraise");
    RegisterComponent<InAppReview>("InAppReview").Method("Review", &InAppReview::Review);
    RegisterComponent<DD_LittleDragon>("DD_LittleDragon").Field("isUnlock", &DD_LittleDragon::isUnlock);
}
