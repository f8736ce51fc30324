/*
 * Gives a scenario's wall clock a start time and reads it back through a probe component's
 * properties, as they appear in the run's query lines. The probe is registered before the run
 * because the queried fields come from its properties. A second pass feeds malformed clock
 * settings and expects the run to be refused.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/Scenario.h"
#include "engine/asset/Registry.h"
#include "engine/core/Time.h"
#include "engine/time/WallClock.h"

namespace {

// Reads the wall clock for queries; `timeScale` shows the clock ignores game time.
struct ClockProbe : engine::Component {};

void RegisterClockProbe() {
    // The two clock properties take an empty setter, so writing them changes nothing; only
    // timeScale passes a written value on.
    engine::RegisterComponent<ClockProbe>("ClockProbe")
        .Property<std::string>(
            "hhmmss", [](const ClockProbe&) { return engine::WallClock::Now().ToHhmmss12(); },
            [](ClockProbe&, std::string) {})
        .Property<std::string>(
            "date", [](const ClockProbe&) { return engine::WallClock::Now().ToString(); },
            [](ClockProbe&, std::string) {})
        .Property<float>(
            "timeScale", [](const ClockProbe&) { return engine::Time::timeScale(); },
            [](ClockProbe&, float v) { engine::Time::SetTimeScale(v); });
}

std::vector<nlohmann::json> Queries(const std::string& text) {
    std::vector<nlohmann::json> out;
    std::istringstream in(text);
    std::string line;
    // Each trace line is parsed as its own JSON value, so a line that is not JSON throws and fails
    // the test.
    while (std::getline(in, line)) {
        auto j = nlohmann::json::parse(line);
        if (j["kind"] == "query") out.push_back(j);
    }
    return out;
}

}  // namespace

TEST(ScenarioClock, SettingStartsTheWallClockThenRunsOnUnscaledTime) {
    RegisterClockProbe();
    std::ostringstream out, err;
    ASSERT_EQ(app::RunScenario(std::string(PP_FIXTURES_DIR) + "/scenarios/clock.json", out, err), 0) << err.str();
    auto q = Queries(out.str());
    ASSERT_EQ(q.size(), 2u);
    // 15:04:05 reads as 03 04 05 on the twelve-hour clock.
    EXPECT_EQ(q[0]["fields"]["hhmmss"], "030405");
    EXPECT_EQ(q[0]["fields"]["date"], "2024-05-01T15:04:05");
    EXPECT_EQ(q[1]["fields"]["date"], "2024-05-01T15:04:06");

    std::string path = testing::TempDir() + "/bad_clock.json";
    // The first value has a space where the date form has a T, the second is a number instead of
    // text.
    for (const char* bad : {R"({"settings": {"clock": "2024-05-01 15:04:05"}})", R"({"settings": {"clock": 5}})"}) {
        std::ofstream(path) << bad;
        std::ostringstream o, e;
        EXPECT_EQ(app::RunScenario(path, o, e), 2) << bad;
        EXPECT_NE(e.str().find("settings.clock"), std::string::npos) << e.str();
    }
}
