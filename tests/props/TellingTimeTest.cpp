/*
 * Checks a clock that speaks the time, first as bare word lists from hour, minute and language,
 * then as sounds played in a stepped world. The fixture registers English clips of known lengths,
 * and Build puts the clock in the world with the time set to 14:25. The tests then click it, step
 * time and compare the names and start times of the clips in the sound record. Language and clip
 * files are changed before Build, so the clock never starts with the old ones. isFinished tells a
 * silent clock from a speaking one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/time/WallClock.h"
#include "props/TellingTime.h"
#include "tests/props/ClockWorld.h"

namespace {

using Words = std::vector<std::string>;

struct SpeakCase {
    int hour, minute;
    bool iszh;
    Words words;
};

// English minutes from 21 up split into tens and units when the units are not zero: 23:45 becomes
// "11" (23 - 12), "40", "5", "pm". Minute 13 stays one word, and minute 5 gets no "0" before it.
TEST(TellingTimeWords, EachLanguageSaysHourAndMinuteByItsRules) {
    const SpeakCase cases[] = {
        // Chinese: hour 0 is "24", 11 to 19 start with "10", tens with and without units, minute 0 ends at "dian".
        {0, 0, true, {"time", "24", "dian"}},
        {8, 0, true, {"time", "8", "dian"}},
        {10, 10, true, {"time", "10", "dian", "10", "fen"}},
        {11, 11, true, {"time", "10", "1", "dian", "10", "1", "fen"}},
        {19, 20, true, {"time", "10", "9", "dian", "2", "10", "fen"}},
        {14, 25, true, {"time", "10", "4", "dian", "2", "10", "5", "fen"}},
        {12, 0, true, {"time", "10", "2", "dian"}},
        {23, 59, true, {"time", "2", "10", "3", "dian", "5", "10", "9", "fen"}},
        // English: hours past 12 count again from 1, minute 0 is said, 12 is afternoon.
        {0, 0, false, {"now", "0", "0", "am"}},
        {0, 5, false, {"now", "0", "5", "am"}},
        {11, 59, false, {"now", "11", "50", "9", "am"}},
        {12, 0, false, {"now", "12", "0", "pm"}},
        {12, 30, false, {"now", "12", "30", "pm"}},
        {13, 20, false, {"now", "1", "20", "pm"}},
        {14, 25, false, {"now", "2", "20", "5", "pm"}},
        {19, 13, false, {"now", "7", "13", "pm"}},
        {23, 45, false, {"now", "11", "40", "5", "pm"}},
    };
    for (const SpeakCase& c : cases)
        EXPECT_EQ(TellingTime::SpeakTime(c.hour, c.minute, c.iszh), c.words)
            << c.hour << ":" << c.minute << (c.iszh ? " zh" : " en");
}

TEST(TellingTimeWords, ANumberOutsideTheClockSaysNothingAndLogs) {
    // Emptied first, so that a line found at the end comes from the calls below.
    engine::LogSink::Get().Clear();
    // The nearest values on either side of the valid range 0 to 59.
    for (int n : {-1, 60}) {
        for (bool iszh : {true, false}) EXPECT_TRUE(TellingTime::GetSayNumber(iszh, n).empty()) << n;
    }
    EXPECT_FALSE(engine::LogSink::Get().Lines().empty());
}

// 14:25 in English: "now", "2", "20", "5", "pm", each clip its own length.
class TellingTimeTest : public ClockWorld {
protected:
    // The keys are the words of 14:25 and also the ends of the clip names. The map sorts them, so
    // its order is not the spoken order, and tests that need the order spell it out.
    const std::map<std::string, double> lengths{{"now", 0.4}, {"2", 0.3}, {"20", 0.6}, {"5", 0.25}, {"pm", 0.5}};
    engine::Ref<TellingTime> clock;

    void SetUp() override {
        ClockWorld::SetUp();
        engine::AppInfo::Get().systemLanguage = "English";
        for (const auto& [word, seconds] : lengths) assets->Clip("time/en_sd_" + word, seconds);
    }
    void Build() {
        BootWithLight();
        engine::WallClock::Get().Set({2024, 5, 1, 14, 25, 0});
        engine::GameObject* o = Prop("Clock");
        o->AddComponent<engine::BoxCollider>();
        clock = o->AddComponent<TellingTime>();
        o->SetActive(true);
        e.Step(kFrame);
    }
    // Length of the whole speech without gaps: 0.4 + 0.3 + 0.6 + 0.25 + 0.5 = 2.05 s. Callers add
    // a margin where every clip plays, because each clip may start up to a frame late.
    double Speech() const {
        double total = 0;
        for (const auto& [word, seconds] : lengths) total += seconds;
        return total;
    }
};

TEST_F(TellingTimeTest, EachClipStartsWhenTheOneBeforeHasEnded) {
    Build();
    Click(clock.Get());
    EXPECT_FALSE(clock->isFinished);
    e.StepSeconds(static_cast<float>(Speech()) + 0.2f);
    const std::vector<Played> played = SoundsPlayed("en_sd_");
    ASSERT_EQ(Clips(played), (Words{"en_sd_now", "en_sd_2", "en_sd_20", "en_sd_5", "en_sd_pm"}));
    // Starts at 1 because every gap is measured back to the clip before.
    for (std::size_t i = 1; i < played.size(); ++i) {
        const double gap = played[i].time - played[i - 1].time;
        // Cuts the six characters of "en_sd_" to get back the word that keys the lengths.
        const double length = lengths.at(played[i - 1].clip.substr(6));
        EXPECT_GE(gap, length - 1e-3) << played[i].clip;
        // The next clip may wait for the next step, so up to one frame of delay is allowed and no
        // more.
        EXPECT_LE(gap, length + kFrame + 1e-3) << played[i].clip;
    }
    EXPECT_TRUE(clock->isFinished);
}

TEST_F(TellingTimeTest, ATapWhileItSpeaksStartsNothing) {
    Build();
    Click(clock.Get());
    // At 0.5 s "now" (0.4 s) is over and "2" is playing, so the tap and the direct call both land
    // in the middle of the speech.
    e.StepSeconds(0.5f);
    Click(clock.Get());
    clock->TellTime();
    e.StepSeconds(static_cast<float>(Speech()) + 0.2f);
    EXPECT_EQ(SoundsPlayed("en_sd_").size(), lengths.size());
    // Silent again, it takes the next tap.
    Click(clock.Get());
    e.Step(kFrame);
    // One frame is enough for the first word of the new speech, hence exactly one more clip.
    EXPECT_EQ(SoundsPlayed("en_sd_").size(), lengths.size() + 1);
}

TEST_F(TellingTimeTest, CutOffMidSpeechItFallsSilentAndSpeaksOnTheNextTap) {
    struct Cut {
        const char* name;
        // Else only the clock component is switched.
        bool byLocation;
    };
    const Cut cuts[] = {{"the location left and entered again", true}, {"the clock switched off and on", false}};
    // Both ways of cutting go through one call, so the same checks run for each.
    auto turn = [this](const Cut& cut, bool on) {
        if (cut.byLocation) EnterAndStep(on ? SceneNameType::GroundBase : SceneNameType::DragonDen);
        else clock->SetEnabled(on);
    };
    Build();
    std::size_t before = 0;
    for (const Cut& cut : cuts) {
        Click(clock.Get());
        e.StepSeconds(0.5f);
        turn(cut, false);
        // The flag must already be back here, before any more time passes.
        EXPECT_TRUE(clock->isFinished) << cut.name;
        e.StepSeconds(static_cast<float>(Speech()));
        // No word of the cut speech follows.
        std::vector<Played> played = SoundsPlayed("en_sd_");
        // "now" and "2" had started by 0.5 s. Counts run on across the cuts: 2 and 7 in the first
        // round, 9 and 14 in the second.
        EXPECT_EQ(played.size(), before + 2) << cut.name;
        turn(cut, true);
        Click(clock.Get());
        e.StepSeconds(static_cast<float>(Speech()) + 0.2f);
        played = SoundsPlayed("en_sd_");
        ASSERT_EQ(played.size(), before + 2 + lengths.size()) << cut.name;
        // The new speech begins at the first word and does not resume at "20".
        EXPECT_EQ(played[before + 2].clip, "en_sd_now") << cut.name;
        EXPECT_TRUE(clock->isFinished) << cut.name;
        before = played.size();
    }
}

TEST_F(TellingTimeTest, AWordWithoutItsClipIsSkippedWithALogLine) {
    // Removed before the clock is built, while lengths still lists the word.
    std::filesystem::remove(assets->dir / "Resources" / "time" / "en_sd_20.clip.json");
    Build();
    Click(clock.Get());
    // No margin is needed: without the 0.6 s of "20" the speech lasts 1.45 s of the 2.05 s
    // stepped.
    e.StepSeconds(static_cast<float>(Speech()));
    const std::vector<Played> played = SoundsPlayed("en_sd_");
    ASSERT_EQ(Clips(played), (Words{"en_sd_now", "en_sd_2", "en_sd_5", "en_sd_pm"}));
    // The word after the missing one follows the clip before it directly.
    EXPECT_NEAR(played[2].time - played[1].time, lengths.at("2"), kFrame + 1e-3);
    EXPECT_TRUE(Logged("time/en_sd_20", engine::LogLevel::Warning));
    EXPECT_TRUE(clock->isFinished);
}

TEST_F(TellingTimeTest, ChineseTakesTheChineseClips) {
    // Seven clips serve eight words, as "10" is said in both the hour and the minute. That makes
    // 1.6 s, within the 2 s stepped below.
    for (const char* w : {"time", "10", "4", "dian", "2", "5", "fen"}) assets->Clip(std::string("time/sd_") + w, 0.2);
    engine::AppInfo::Get().systemLanguage = "ChineseSimplified";
    Build();
    Click(clock.Get());
    e.StepSeconds(2.0f);
    EXPECT_EQ(Clips(SoundsPlayed("sd_")),
              (Words{"sd_time", "sd_10", "sd_4", "sd_dian", "sd_2", "sd_10", "sd_5", "sd_fen"}));
}

}  // namespace
