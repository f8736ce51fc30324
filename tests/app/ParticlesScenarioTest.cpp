/*
 * Plays a particle scenario twice, requires identical traces, then checks the first one's particle
 * calls and queried state together. Both kinds of line are gathered into one list in trace order,
 * so a row's index also proves sequence: the rate change at frame 30 comes before the count it
 * affects, and the child's Play before the last query.
 */
#include <gtest/gtest.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "app/Scenario.h"

namespace {

// Each line is tested against every kind given, so naming a kind twice would return its lines
// twice.
std::vector<nlohmann::json> OfKinds(const std::string& text, std::initializer_list<const char*> kinds) {
    std::vector<nlohmann::json> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        auto j = nlohmann::json::parse(line);
        for (const char* k : kinds)
            if (j["kind"] == k) out.push_back(j);
    }
    return out;
}

}  // namespace

TEST(ScenarioParticles, EmitsOnTheClockAndTracesPlayAndRateChanges) {
    const std::string file = std::string(PP_FIXTURES_DIR) + "/scenarios/particles.json";
    std::ostringstream first, second, err;
    ASSERT_EQ(app::RunScenario(file, first, err), 0) << err.str();
    ASSERT_EQ(app::RunScenario(file, second, err), 0);
    EXPECT_EQ(first.str(), second.str());

    auto rows = OfKinds(first.str(), {"particles", "query"});
    ASSERT_EQ(rows.size(), 5u) << first.str();
    EXPECT_EQ(rows[0]["call"], "Play");
    EXPECT_EQ(rows[0]["object"], "Fire");
    EXPECT_EQ(rows[1]["call"], "rateOverTime");
    EXPECT_EQ(rows[1]["value"], 20.0);
    EXPECT_EQ(rows[1]["frame"], 30);
    // Half a second at 10 a second, then half a second at 20.
    EXPECT_EQ(rows[2]["fields"]["particleCount"], 15);
    EXPECT_EQ(rows[3]["call"], "Play");
    EXPECT_EQ(rows[3]["object"], "Fire/Sparks") << "the playing parent is left alone, its child starts";
    EXPECT_EQ(rows[4]["frame"], 62);
    EXPECT_EQ(rows[4]["fields"]["isPlaying"], true);
}
