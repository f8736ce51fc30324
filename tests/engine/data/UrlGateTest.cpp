/*
 * Checks the gate that decides which links may be opened. Check only returns a verdict, while
 * OpenURL and OpenStoreIntent also log, trace and, when the link is allowed, call the opener. The
 * fixture installs an opener that records its arguments, so no link leaves the test, and the tests
 * compare that record with the trace and the log.
 */
#include "engine/data/UrlGate.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/Log.h"

namespace {

using engine::LogLevel;
using engine::LogSink;
using engine::Trace;
using engine::UrlGate;

// Gate, log and trace are shared by the process. The log and trace are cleared after the gate is
// set up, so that the tests which count lines and records see just their own.
class DataUrlGate : public ::testing::Test {
protected:
    void SetUp() override {
        UrlGate::Reset();
        // The second host has capitals on purpose: the table below expects promo.example.org to
        // match it.
        UrlGate::Get().SetAllowedHosts({"allowed.com", "Promo.Example.org"});
        UrlGate::Get().SetOpener([this](const std::string& url, const std::string& package) {
            opened_.emplace_back(url, package);
        });
        LogSink::Get().Clear();
        Trace::Get().Clear();
    }
    // The opener captures this fixture, so the gate is reset while opened_ still exists.
    void TearDown() override { UrlGate::Reset(); }

    // Link first, store package second; the package is empty for a plain OpenURL.
    std::vector<std::pair<std::string, std::string>> opened_;
};

TEST_F(DataUrlGate, AllowListDecidesEveryLink) {
    struct Case {
        // A std::string and not a char pointer, because one case holds a NUL byte: 20 characters
        // of link, the NUL and an x make the length 22 passed there.
        std::string url;
        bool allowed;
        const char* reason;
    };
    // Hosts match whole and without regard to case: ALLOWED.com passes, but sub.allowed.com and
    // allowed.com.evil.com do not. The market prefix does depend on case, so MARKET is refused. In
    // a market link the package name ends at the first ampersand, so com.x&showAllReviews=false
    // passes, while com.a;x&y=1 fails on the semicolon before it.
    const Case cases[] = {
        {"market://details?id=com.example.game", true, ""},
        {"market://details?id=com.example.game&showAllReviews=true", true, ""},
        {"market://details?id=a.b_c.D9", true, ""},
        {"https://allowed.com/", true, ""},
        {"https://allowed.com", true, ""},
        {"https://ALLOWED.com/path?q=1#frag", true, ""},
        {"https://promo.example.org/apps.json", true, ""},

        {"market://details?id=com.x;rm", false, "invalid package name"},
        {"market://details?id=com", false, "invalid package name"},
        {"market://details?id=com..x", false, "invalid package name"},
        {"market://details?id=1com.x", false, "invalid package name"},
        {"market://details?id=com.x.", false, "invalid package name"},
        {"market://details?id=", false, "invalid package name"},
        {"market://details?id=com.x&showAllReviews=false", true, ""},
        {"market://details?id=com.a.b&referrer=x", true, ""},
        {"market://details?id=com.a&x=1", true, ""},
        {"market://details?id=com.a;x&y=1", false, "invalid package name"},
        {"market://search?q=com.x", false, "scheme not allowed"},
        {"MARKET://details?id=com.x", false, "scheme not allowed"},
        {"https://evil.com@allowed.com/", false, "user info in link"},
        {"https://allowed.com@evil.com/", false, "user info in link"},
        {"https://allowed.com.evil.com/", false, "host not allowed"},
        {"https://evil.com/allowed.com", false, "host not allowed"},
        {"https://sub.allowed.com/", false, "host not allowed"},
        {"https://allowed.com:8443/", false, "explicit port in link"},
        {"https://allowed.com\\@evil.com/", false, "backslash"},
        {"https://allowed.com/ x", false, "space or control character"},
        {"https://allowed.com/\n", false, "space or control character"},
        {std::string("https://allowed.com/\0x", 22), false, "space or control character"},
        {"https://allowed.com/\xc3\xa9", false, "non-ASCII character"},
        {"https:///allowed.com", false, "invalid host"},
        {"http://allowed.com/", true, ""},
        {"http://evil.com/", false, "host not allowed"},
        {"tel:123", false, "scheme not allowed"},
        {"javascript:", false, "scheme not allowed"},
        {"javascript:alert(1)", false, "scheme not allowed"},
        {"file:///etc/passwd", false, "scheme not allowed"},
        {"intent://x#Intent;end", false, "scheme not allowed"},
        {"", false, "empty link"},
        {"https://allowed.com/" + std::string(3000, 'a'), false, "link too long"},
    };
    for (const auto& c : cases) {
        auto verdict = UrlGate::Get().Check(c.url);
        EXPECT_EQ(verdict.allowed, c.allowed) << c.url;
        EXPECT_EQ(verdict.reason, c.reason) << c.url;
    }
    EXPECT_TRUE(opened_.empty());  // checking opens nothing
}

TEST_F(DataUrlGate, AllowedLinksAreLoggedTracedAndOpened) {
    EXPECT_TRUE(engine::OpenURL("market://details?id=com.example.game&showAllReviews=true"));
    // Stops the test here if nothing was opened, since the next lines index the first element.
    ASSERT_EQ(opened_.size(), 1u);
    EXPECT_EQ(opened_[0].first, "market://details?id=com.example.game&showAllReviews=true");
    EXPECT_EQ(opened_[0].second, "");
    auto records = Trace::Get().OfKind("url");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]["url"], "market://details?id=com.example.game&showAllReviews=true");
    EXPECT_EQ(records[0]["opened"], true);
    // The reason key is left out of the record for an opened link, not stored as an empty text.
    EXPECT_FALSE(records[0].contains("reason"));
    ASSERT_EQ(LogSink::Get().Lines().size(), 1u);
    EXPECT_EQ(LogSink::Get().Lines()[0].level, LogLevel::Info);
}

TEST_F(DataUrlGate, RefusedLinksWarnAndTraceTheReason) {
    EXPECT_FALSE(engine::OpenURL("file:///etc/passwd"));
    // This link carries an escape character and the byte 0xff, which can never occur in UTF-8, so
    // it tests what the trace and the log do with such input.
    EXPECT_FALSE(engine::OpenURL("https://x.com/\x1b[2J\xff"));
    EXPECT_TRUE(opened_.empty());
    auto records = Trace::Get().OfKind("url");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]["opened"], false);
    EXPECT_EQ(records[0]["reason"], "scheme not allowed");
    // Hostile bytes reach the trace as valid UTF-8 so it can always be printed.
    EXPECT_NO_THROW((void)records[1].dump());
    // One warning for each refused link, matching the two trace records.
    ASSERT_EQ(LogSink::Get().Lines().size(), 2u);
    for (const auto& line : LogSink::Get().Lines()) {
        EXPECT_EQ(line.level, LogLevel::Warning);
        EXPECT_EQ(line.text.find('\x1b'), std::string::npos);  // control bytes are escaped in the log
    }
}

TEST_F(DataUrlGate, StoreIntentNeedsAMarketLinkAndAValidStorePackage) {
    struct Case {
        const char* url;
        const char* package;
        bool opened;
        // Null for the opened case, where the loop never reads it.
        const char* reason;
    };
    const Case cases[] = {
        {"market://details?id=com.example.game", "com.huawei.appmarket", true, nullptr},
        {"https://allowed.com/", "com.huawei.appmarket", false, "store intent needs a market link"},
        {"market://details?id=com.example.game", "huawei", false, "invalid store package"},
        {"market://details?id=com.example.game", "", false, "invalid store package"},
        {"market://details?id=com.x;rm", "com.huawei.appmarket", false, "invalid package name"},
    };
    for (const auto& c : cases) {
        // Cleared for each case so that the counts of one below refer to this call alone.
        Trace::Get().Clear();
        opened_.clear();
        EXPECT_EQ(engine::OpenStoreIntent(c.url, c.package), c.opened) << c.url << " " << c.package;
        auto records = Trace::Get().OfKind("url");
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0]["opened"], c.opened);
        if (c.opened) {
            ASSERT_EQ(opened_.size(), 1u);
            EXPECT_EQ(opened_[0].second, c.package);
            EXPECT_EQ(records[0]["package"], c.package);
        } else {
            EXPECT_TRUE(opened_.empty());
            EXPECT_EQ(records[0]["reason"], c.reason);
        }
    }
}

// A bad entry is dropped by itself and does not spoil the list. Four entries go in, three are
// refused with one log line each, and good.com remains.
TEST_F(DataUrlGate, BadHostSettingsAreRefused) {
    UrlGate::Get().SetAllowedHosts({"good.com", "evil.com@good.com", "", "a b.com"});
    EXPECT_EQ(UrlGate::Get().AllowedHosts(), std::vector<std::string>{"good.com"});
    EXPECT_EQ(LogSink::Get().Lines().size(), 3u);
}

// A name needs at least two segments separated by dots, and each must start with a letter: single
// has one segment, com._x starts its second with an underscore, and .com.x starts with an empty
// one.
TEST(DataPackageName, SegmentsOfLettersDigitsAndUnderscores) {
    EXPECT_TRUE(engine::IsValidPackageName("com.huawei.appmarket"));
    EXPECT_TRUE(engine::IsValidPackageName("a.b"));
    EXPECT_TRUE(engine::IsValidPackageName("Com.Ex_1.app2"));
    EXPECT_FALSE(engine::IsValidPackageName("single"));
    EXPECT_FALSE(engine::IsValidPackageName("com._x"));
    EXPECT_FALSE(engine::IsValidPackageName("com.x-y"));
    EXPECT_FALSE(engine::IsValidPackageName(".com.x"));
    EXPECT_FALSE(engine::IsValidPackageName("com.x/../y"));
}

}  // namespace

// An empty list lifts the host restriction; it does not block every host. The other checks still
// hold, so the link with user info and the ftp link are refused.
TEST_F(DataUrlGate, WithoutAHostListEveryWellFormedWebHostOpens) {
    UrlGate::Get().SetAllowedHosts({});
    EXPECT_TRUE(UrlGate::Get().Check("https://apps.example.net/page?x=1").allowed);
    EXPECT_TRUE(UrlGate::Get().Check("http://apps.example.net/").allowed);
    EXPECT_FALSE(UrlGate::Get().Check("https://user@apps.example.net/").allowed);
    EXPECT_FALSE(UrlGate::Get().Check("ftp://apps.example.net/").allowed);
}
