// The bundled lamp: switching it off darkens the hub by one step, switching
// it on again takes the step back.
#include <gtest/gtest.h>

#include <sstream>

#include "app/Scenario.h"
#include "tests/support/ScenarioLines.h"

TEST(LightScenario, TheHubLampStepsTheOverlayAndBack) {
    std::ostringstream out, err;
    ASSERT_EQ(app::RunScenario(std::string(PP_ASSETS_DIR) + "/scenarios/light.json", out, err), 0) << err.str();
    auto q = TraceLinesOfKind(out.str(), "query");
    ASSERT_EQ(q.size(), 5u) << out.str();
    EXPECT_DOUBLE_EQ(q[0]["fields"]["alpha"].get<double>(), 0.0);
    EXPECT_NEAR(q[1]["fields"]["alpha"].get<double>(), 0.05, 1e-6);
    EXPECT_EQ(q[2]["active"], false);
    EXPECT_NEAR(q[3]["fields"]["alpha"].get<double>(), 0.0, 1e-6);
    EXPECT_EQ(q[4]["active"], true);
    EXPECT_EQ(out.str().find("clickLight声音不存在"), std::string::npos);
}
