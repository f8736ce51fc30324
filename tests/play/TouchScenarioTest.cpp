#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Scenario.h"
#include "play/Registration.h"
#include "tests/support/ScenarioLines.h"

using nlohmann::json;

namespace {

// The query lines of a scenario under tests/fixtures/scenarios.
std::vector<json> Queries(const std::string& name) {
    RegisterPlayCore();
    std::ostringstream out, err;
    int rc = app::RunScenario(std::string(PP_FIXTURES_DIR) + "/scenarios/" + name, out, err);
    EXPECT_EQ(rc, 0) << err.str();
    return TraceLinesOfKind(out.str(), "query");
}

TEST(TouchScenarioTest, TwoFingersLiftAToyOutOfItsChairAndPressALampThenLetGo) {
    std::vector<json> q = Queries("drag.json");
    ASSERT_EQ(q.size(), 7u);
    // The ball settled into its chair a frame after the start.
    EXPECT_EQ(q[0]["fields"]["itemCount"], 1) << q[0].dump();
    // Lifted out of the chair and held by finger 0, still at the press point
    // (0.2 above it) at drag depth.
    EXPECT_EQ(q[1]["parent"], "SelectRoom");
    EXPECT_EQ(q[1]["fields"]["touchOn"], true);
    EXPECT_EQ(q[1]["fields"]["FingerID"], 0);
    EXPECT_NEAR(q[1]["position"][0].get<float>(), -3, 1e-3);
    EXPECT_FLOAT_EQ(q[1]["position"][2].get<float>(), -6);
    EXPECT_EQ(q[2]["fields"]["itemCount"], 0);
    // Dragged; the lamp holds the other finger.
    EXPECT_NEAR(q[3]["position"][0].get<float>(), 1, 1e-3);
    EXPECT_NEAR(q[3]["position"][1].get<float>(), 2.2f, 1e-3);
    EXPECT_EQ(q[4]["fields"]["fingerCount"], 2);
    // Let go: back to its start scale, free, where it was let go.
    EXPECT_EQ(q[5]["fields"]["touchOn"], false);
    EXPECT_EQ(q[5]["fields"]["FingerID"], -1);
    EXPECT_NEAR(q[5]["scale"][0].get<float>(), 1, 1e-3);
    EXPECT_NEAR(q[5]["position"][0].get<float>(), 1, 1e-3);
    EXPECT_EQ(q[6]["fields"]["fingerCount"], 0);
}

}  // namespace
