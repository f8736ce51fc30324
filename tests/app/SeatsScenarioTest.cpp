/*
 * Plays one scripted session and judges it by the printed trace alone: the answers to seven
 * queries and the log lines. The answers are read by position, so q[0] to q[6] follow the order in
 * which the trace gives them, and a query added or moved in the scenario shifts the checks after
 * it. The first three follow the toy on the conveyor, the next two the sleeper in the bed, and the
 * last two the far side of the door.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/Scenario.h"
#include "play/Registration.h"
#include "tests/support/ScenarioLines.h"

namespace {

using nlohmann::json;

// The hub's conveyor at (3.75, 2) with its path 0.3 above it from x 2.5 to 5
// at speed 1; the bed at (-8.3, 1.6) with its point 0.1 above; the door for
// characters at (-1, 1.5) leading to the dragon den.
TEST(SeatsScenarioTest, AToyRidesTheConveyorZhuSleepsInTheBedThenGoesThroughTheDoor) {
    RegisterPlayCore();
    std::ostringstream out, err;
    ASSERT_EQ(app::RunScenario(std::string(PP_ASSETS_DIR) + "/scenarios/seats.json", out, err), 0) << err.str();
    const auto q = TraceLinesOfKind(out.str(), "query");
    ASSERT_EQ(q.size(), 7u) << out.str();
    auto at = [](const json& j, const char* what, int i) { return j[what][i].get<double>(); };

    ASSERT_EQ(q[0]["found"], true) << "the toy rides the conveyor";
    // The middle of the path is (2.5 + 5) / 2 = 3.75, so at 3.45 the toy is 0.3 short of it. Its
    // height is 2 + 0.3 = 2.3.
    EXPECT_NEAR(at(q[0], "position", 0), 3.45, 0.05) << "on its way from the landing point to the middle point";
    EXPECT_NEAR(at(q[0], "position", 1), 2.3, 1e-3);
    EXPECT_NEAR(at(q[0], "position", 2), 0, 1e-3);
    EXPECT_EQ(q[1]["found"], false) << "not left on the hub's floor";
    EXPECT_NEAR(at(q[2], "position", 0), 5, 1e-3) << "at the last point";
    int steps = 0, finished = 0;
    for (const json& l : TraceLinesOfKind(out.str(), "log")) {
        const std::string text = l["text"];
        // rfind with position 0 matches only at the start, so this counts lines that begin with
        // the dashes, whatever follows them.
        steps += text.rfind("----------", 0) == 0;
        finished += text == "ToyRock";
    }
    EXPECT_EQ(steps, 2) << "to the middle point, then the last";
    EXPECT_EQ(finished, 1) << "the finish comes once";

    EXPECT_EQ(q[3]["fields"]["face"], "shui") << "asleep in the bed";
    // The bed's 1.6 plus the 0.1 of its point.
    EXPECT_NEAR(at(q[3], "position", 1), 1.7, 1e-3);
    EXPECT_EQ(q[4]["fields"]["face"], "moren") << "woken when lifted out";
    EXPECT_EQ(q[4]["fields"]["isThroughDoor"], true);
    EXPECT_EQ(q[5]["fields"]["ActiveScene_Enum"], "DragonDen") << "through to the door's location";
    EXPECT_EQ(q[6]["found"], true);
    EXPECT_EQ(q[6]["fields"]["inBanShi"], true) << "waiting in the tray there";
}

}  // namespace
