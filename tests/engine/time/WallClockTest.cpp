/*
 * Tests DateTime formatting, parsing and arithmetic, and the WallClock that either follows the
 * system or runs on from a time that was set. A set clock moves only as an Engine steps its
 * frames, so those tests create an Engine before they call Set.
 */
#include "engine/time/WallClock.h"

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "tests/support/LogLines.h"

namespace {

using engine::DateTime;
using engine::Engine;
using engine::LogLevel;
using engine::LogSink;
using engine::WallClock;

// Hours 0 and 12 are both written as 12, and 15 as 03. There is no mark for morning or afternoon.
TEST(WallClock, FormatsHhmmssOnATwelveHourClock) {
    struct Case {
        DateTime t;
        const char* want;
    } cases[] = {
        {{2024, 5, 1, 15, 4, 5}, "030405"},
        {{2024, 5, 1, 0, 30, 0}, "123000"},
        {{2024, 5, 1, 12, 0, 9}, "120009"},
        {{2024, 5, 1, 11, 59, 59}, "115959"},
        {{2024, 5, 1, 23, 1, 2}, "110102"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.t.ToHhmmss12(), c.want) << c.t.ToString();
}

TEST(WallClock, ParsesOnlyWholeRealDates) {
    DateTime d;
    ASSERT_TRUE(DateTime::Parse("2024-05-01T15:04:05", d));
    EXPECT_EQ(d, (DateTime{2024, 5, 1, 15, 4, 5}));
    ASSERT_TRUE(DateTime::Parse("2024-02-29T00:00:00", d)) << "leap day";
    for (const char* bad : {"2023-02-29T00:00:00", "2024-13-01T00:00:00", "2024-05-01T24:00:00",
                            "2024-05-01T15:04", "2024-05-01 15:04:05", "2024-05-01T15:04:05Z", "", "2024-0a-01T00:00:00"}) {
        // Filled with a known date to show that a failed parse leaves its output untouched.
        DateTime keep{2000, 1, 2, 3, 4, 5};
        EXPECT_FALSE(DateTime::Parse(bad, keep)) << bad;
        EXPECT_EQ(keep, (DateTime{2000, 1, 2, 3, 4, 5})) << bad;
    }
}

TEST(WallClock, SetClockRunsOnUnscaledTimeAcrossMidnightAndYears) {
    Engine e;
    WallClock::Get().Set({2024, 12, 31, 23, 59, 58});
    EXPECT_EQ(WallClock::Now(), (DateTime{2024, 12, 31, 23, 59, 58}));
    Engine::Current().clock().timeScale = 0.25f;
    // Sixty frames are one second. At a scale of 0.25 a clock on scaled time would still show :58.
    e.StepFrames(60);
    EXPECT_EQ(WallClock::Now(), (DateTime{2024, 12, 31, 23, 59, 59})) << "scaled time does not slow it";
    e.StepFrames(60);
    EXPECT_EQ(WallClock::Now(), (DateTime{2025, 1, 1, 0, 0, 0}));
    // One frame short of a full second, so the seconds must still read 0: fractions are cut off,
    // not rounded up.
    e.StepFrames(59);
    EXPECT_EQ(WallClock::Now().second, 0);
}

TEST(WallClock, InvalidSetIsIgnoredAndSystemClockIsTheDefault) {
    Engine e;
    LogSink::Get().Clear();
    EXPECT_FALSE(WallClock::Get().isSet());
    EXPECT_TRUE(WallClock::Now().valid());
    // 30 February passes a simple range check on the day, so the refusal depends on the length of
    // the month.
    WallClock::Get().Set({2024, 2, 30, 0, 0, 0});
    EXPECT_FALSE(WallClock::Get().isSet());
    EXPECT_TRUE(HasLogLine(LogLevel::Error, "WallClock.Set: 2024-02-30T00:00:00 is not a valid"));
    WallClock::Get().Set({2024, 5, 1, 15, 4, 5});
    WallClock::Get().UseSystem();
    EXPECT_FALSE(WallClock::Get().isSet());
}

TEST(WallClock, AddSecondsCarriesBothWays) {
    DateTime d{2024, 3, 1, 0, 0, 5};
    // Six seconds back from 00:00:05 crosses midnight into 29 February, as 2024 is a leap year.
    EXPECT_EQ(d.AddSeconds(-6), (DateTime{2024, 2, 29, 23, 59, 59}));
    // 1 March 2025 is 365 days after the start, so 366 days end on the 2nd.
    EXPECT_EQ(d.AddSeconds(86400LL * 366), (DateTime{2025, 3, 2, 0, 0, 5}));
}

}  // namespace
