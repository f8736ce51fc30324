/*
 * Shows the rate-us alert and turns the tapped button into a store page. HighPraise picks the
 * texts by system language, records the alert and posts the scripted press to the main thread; the
 * handler there passes the button index straight to OpenAppStore, which opens the review page for
 * one value only.
 */
#include "services/GetHighPraise.h"

#include "engine/data/AppInfo.h"
#include "engine/data/UrlGate.h"
#include "services/StandIns.h"

namespace {

// What the alert plugin reports for the tapped button.
constexpr int kLaterIndex = 0;
// The rate button's index doubles as the platform value, -2, so OpenAppStore needs no mapping; the
// later button's 0 matches neither platform and opens nothing.
constexpr int kRateIndex = GetHighPraise::android;

void OnAlertButton(int index) {
    StandIns::RecordNative("MyAlert", "ButtonTapped", {{"index", index}});
    GetHighPraise::OpenAppStore(index);
}

}  // namespace

const GetHighPraise::AlertTexts& GetHighPraise::TextsFor(const std::string& language) {
    if (language == "Chinese" || language == "ChineseSimplified") return kTextsZhHans;
    if (language == "ChineseTraditional") return kTextsZhHant;
    return kTextsEn;
}

std::string GetHighPraise::ReviewPageUrl() {
    return "market://details?id=" + engine::AppInfo::Get().identifier + "&showAllReviews=true";
}

void GetHighPraise::OpenAppStore(int paltform) {
    if (paltform == android) engine::OpenURL(ReviewPageUrl());
    else if (paltform == ios) engine::LogWarning("GetHighPraise: no App Store id in this build; nothing opened");
}

void GetHighPraise::OpenHighPraise() { OpenAppStore(android); }

void GetHighPraise::HighPraise() {
    engine::LogInfo("求好评");
    if (!engine::Engine::HasCurrent()) {
        engine::LogError("GetHighPraise.HighPraise: no engine is running");
        return;
    }
    const AlertTexts& texts = TextsFor(engine::AppInfo::Get().systemLanguage);
    nlohmann::ordered_json strings = nlohmann::ordered_json::array();
    for (const char* s : texts) strings.push_back(s);
    StandIns::RecordNative("MyAlert", "ShowAlertDialog", {{"strings", strings}});

    // The scripted press names the English button; it lands on a later main-thread step, as a tap would.
    const std::string& choice = StandIns::Get().script.ratingChoice;
    if (choice.empty()) return;
    int index = 0;
    // Compared with the English label even when the alert shows Chinese texts, so "Rate it Now"
    // gives -2 whatever the system language.
    if (choice == kTextsEn[3]) index = kRateIndex;
    else if (choice == kTextsEn[2]) index = kLaterIndex;
    else {
        engine::LogWarning("GetHighPraise: unknown ratingChoice \"" + choice + "\"; no button pressed");
        return;
    }
    // Captures the index by value because the lambda runs after this function has returned.
    engine::Engine::Current().PostMain([index] { OnAlertButton(index); });
}
