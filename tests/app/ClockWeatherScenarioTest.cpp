// The bundled snow kingdom: its clock says 14:25, its lamp row goes out, its
// sun brings the night, and the dragon den entered afterwards is dark at once.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/Scenario.h"
#include "tests/support/ScenarioLines.h"

TEST(ClockWeatherScenario, TheClockSpeaksTheLampsGoOutAndNightReachesTheDen) {
    std::ostringstream out, err;
    const int rc = app::RunScenario(std::string(PP_ASSETS_DIR) + "/scenarios/clock_weather.json", out, err);
    ASSERT_EQ(rc, 0) << err.str();
    auto q = TraceLinesOfKind(out.str(), "query");
    ASSERT_EQ(q.size(), 16u) << out.str();
    for (const auto& line : q) EXPECT_TRUE(line["found"].get<bool>()) << line.dump();
    EXPECT_EQ(q[0]["fields"]["isDay"], true);
    // Speaking, and silent again after the five words.
    EXPECT_EQ(q[1]["fields"]["isFinished"], false);
    EXPECT_EQ(q[2]["fields"]["isFinished"], true);
    std::vector<std::string> words;
    for (const auto& s : TraceLinesOfKind(out.str(), "sound")) {
        const std::string clip = s.value("clip", "");
        if (s.value("op", "") == "play" && clip.rfind("en_sd_", 0) == 0) words.push_back(clip);
    }
    // The second tap came while the clock spoke and started nothing.
    EXPECT_EQ(words, (std::vector<std::string>{"en_sd_now", "en_sd_2", "en_sd_20", "en_sd_5", "en_sd_pm"}));
    // The first lamp goes out at once, the last one a moment later; one light step.
    EXPECT_EQ(q[3]["active"], false);
    EXPECT_EQ(q[4]["active"], true);
    EXPECT_EQ(q[5]["active"], false);
    EXPECT_NEAR(q[6]["fields"]["endFade"].get<double>(), 0.05, 1e-6);
    // Night faded in; the switch is ready again once the moon has risen.
    EXPECT_EQ(q[7]["fields"]["isFinished"], false);
    EXPECT_DOUBLE_EQ(q[8]["fields"]["color"][3].get<double>(), 1.0);
    EXPECT_EQ(q[9]["fields"]["isFinished"], true);
    EXPECT_EQ(q[10]["fields"]["isDay"], false);
    EXPECT_EQ(q[11]["active"], true);
    // The den shows its own night.
    EXPECT_EQ(q[12]["fields"]["ActiveScene_Enum"], "DragonDen");
    EXPECT_DOUBLE_EQ(q[13]["fields"]["color"][3].get<double>(), 1.0);
    EXPECT_DOUBLE_EQ(q[14]["fields"]["color"][3].get<double>(), 0.0);
    EXPECT_EQ(q[15]["active"], true);
    EXPECT_EQ(out.str().find("changeWeather声音不存在"), std::string::npos);

    // The next run in this process is a fresh game, so it starts by day again.
    std::ostringstream again, againErr;
    ASSERT_EQ(app::RunScenario(std::string(PP_ASSETS_DIR) + "/scenarios/clock_weather.json", again, againErr), 0);
    EXPECT_EQ(TraceLinesOfKind(again.str(), "query")[0]["fields"]["isDay"], true);
}
