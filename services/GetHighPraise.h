// Store ratings: the native rate-us alert and the store's review page.
#pragma once

#include <array>
#include <string>

#include "engine/core/Core.h"

class GetHighPraise : public engine::Component {
public:
    // Button indexes the rate-us alert's handler maps to a store.
    enum Paltform { ios = 1, android = -2 };

    // Title, message, remind-later button, rate button.
    using AlertTexts = std::array<const char*, 4>;
    static constexpr AlertTexts kTextsZhHans = {
        "请给个好评吧", "有了大家的支持我们会更加努力的做出更多的精品游戏，动动小手给个好评吧，谢谢", "稍后提醒", "给好评"};
    static constexpr AlertTexts kTextsZhHant = {
        "請給個好評吧", "有了大家的支持我們會更加努力的做出更多的精品遊戲，動動小手給個好評吧，謝謝", "稍後提醒", "給好評"};
    static constexpr AlertTexts kTextsEn = {
        "Rate this game", "Rate this game please! We appreciate your comments as they means a lot to us!",
        "Remind Me Later", "Rate it Now"};

    // Writes "求好评" and shows the two-button rate-us alert in the system
    // language; its rate button opens the store's review page.
    static void HighPraise();
    // `android` opens the game's review page; `ios` has no store id in this
    // build; anything else does nothing.
    static void OpenAppStore(int paltform);
    // The game's own store page with reviews shown.
    static void OpenHighPraise();
    // "market://details?id=" + application identifier + "&showAllReviews=true".
    static std::string ReviewPageUrl();
    // The alert texts for a system language name.
    static const AlertTexts& TextsFor(const std::string& language);
};
