/*
 * Checks the rating prompt from the alert's text to the opening of the store page. SetUp gives the
 * URL gate an opener that only records, so links that pass the gate land in `opened` and no page
 * is really opened. Tests call OpenHighPraise, OpenAppStore or HighPraise and compare the recorded
 * links. A button press is scripted beforehand and takes effect on a step after the alert is up.
 */
#include <string>
#include <vector>

#include "services/GetHighPraise.h"
#include "tests/services/ServiceTestBase.h"

namespace {

class GetHighPraiseTest : public ServiceTestBase {
protected:
    std::vector<std::string> opened;
    void SetUp() override {
        ServiceTestBase::SetUp();
        // Installed after the base set-up, which resets the gate and would drop it. The lambda
        // holds `this`, so the reset in the base TearDown also keeps the gate from calling into a
        // finished test.
        engine::UrlGate::Get().SetOpener([this](const std::string& url, const std::string&) { opened.push_back(url); });
    }
    const std::string kReviewPage = "market://details?id=com.example.pretendplay&showAllReviews=true";
};

}  // namespace

TEST_F(GetHighPraiseTest, OpenHighPraiseOpensTheGamesReviewPageThroughTheGate) {
    GetHighPraise::OpenHighPraise();
    EXPECT_EQ(opened, std::vector<std::string>{kReviewPage});
    auto urls = engine::Trace::Get().OfKind("url");
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0]["opened"], true);
}

TEST_F(GetHighPraiseTest, OnlyTheAndroidIndexOpensAStorePage) {
    // None of these indexes may open a page, a negative one included. The android call afterwards
    // shows that the opener works, so the empty list is not due to a dead gate.
    for (int index : {int(GetHighPraise::ios), 0, 2, -1}) GetHighPraise::OpenAppStore(index);
    EXPECT_TRUE(opened.empty());
    GetHighPraise::OpenAppStore(GetHighPraise::android);
    EXPECT_EQ(opened, std::vector<std::string>{kReviewPage});
}

TEST_F(GetHighPraiseTest, TheRateAlertIsInTheSystemLanguage) {
    // German has no text of its own and gets the English one, while plain Chinese shares the
    // simplified text. The loop does not reset the language cache, so the alert has to follow
    // systemLanguage itself.
    struct Case {
        const char* language;
        std::vector<std::string> strings;
    } cases[] = {
        {"English",
         {"Rate this game", "Rate this game please! We appreciate your comments as they means a lot to us!",
          "Remind Me Later", "Rate it Now"}},
        {"German",
         {"Rate this game", "Rate this game please! We appreciate your comments as they means a lot to us!",
          "Remind Me Later", "Rate it Now"}},
        {"Chinese", {"请给个好评吧", "有了大家的支持我们会更加努力的做出更多的精品游戏，动动小手给个好评吧，谢谢", "稍后提醒", "给好评"}},
        {"ChineseSimplified",
         {"请给个好评吧", "有了大家的支持我们会更加努力的做出更多的精品游戏，动动小手给个好评吧，谢谢", "稍后提醒", "给好评"}},
        {"ChineseTraditional",
         {"請給個好評吧", "有了大家的支持我們會更加努力的做出更多的精品遊戲，動動小手給個好評吧，謝謝", "稍後提醒", "給好評"}},
    };
    for (const Case& c : cases) {
        engine::AppInfo::Get().systemLanguage = c.language;
        engine::Trace::Get().Clear();
        engine::LogSink::Get().Clear();
        GetHighPraise::HighPraise();
        EXPECT_TRUE(Logged("求好评", engine::LogLevel::Info)) << c.language;
        auto alerts = Native("MyAlert", "ShowAlertDialog");
        ASSERT_EQ(alerts.size(), 1u) << c.language;
        EXPECT_EQ(alerts[0]["args"]["strings"].get<std::vector<std::string>>(), c.strings) << c.language;
    }
}

TEST_F(GetHighPraiseTest, TheScriptedButtonPressDecidesWhetherTheReviewPageOpens) {
    // The choice is matched by its English label even when the alert is Chinese. An empty or
    // unknown choice presses nothing.
    struct Case {
        const char* choice;
        const char* language;
        bool opens;
    } cases[] = {
        {"Rate it Now", "English", true},
        {"Rate it Now", "ChineseSimplified", true},
        {"Remind Me Later", "English", false},
        {"", "English", false},
        {"Rate it later", "English", false},
    };
    for (const Case& c : cases) {
        opened.clear();
        engine::AppInfo::Get().systemLanguage = c.language;
        script().ratingChoice = c.choice;
        GetHighPraise::HighPraise();
        EXPECT_TRUE(opened.empty()) << c.choice << ": the press comes after the alert is up";
        e.Step(1.0f / 60);
        EXPECT_EQ(opened, c.opens ? std::vector<std::string>{kReviewPage} : std::vector<std::string>{}) << c.choice;
    }
    // The log is not cleared between the cases, so the warning from the last row can still be
    // found here.
    EXPECT_TRUE(Logged("GetHighPraise: unknown ratingChoice \"Rate it later\"; no button pressed",
                       engine::LogLevel::Warning));
}
