// The bundled meteor-island session: through the hub's door into the narrow
// location, a lever turned to its stop, a balance tilted, a stone pulled out
// of its source, the water drawn on the wall from its template's stroke, and
// the wall cleaned.
#include <gtest/gtest.h>

#include <sstream>

#include "app/Scenario.h"
#include "tests/support/ScenarioLines.h"

TEST(MeteorWallScenario, ALeverABalanceASpawnerAndTheWallPlayThroughTheBundledWorld) {
    std::ostringstream out, err;
    ASSERT_EQ(app::RunScenario(std::string(PP_ASSETS_DIR) + "/scenarios/meteor_wall.json", out, err), 0)
        << err.str();
    auto q = TraceLinesOfKind(out.str(), "query");
    ASSERT_EQ(q.size(), 13u) << out.str();
    // In the location, its bounds widened to the 19.2-unit view and a short rubber band.
    EXPECT_EQ(q[0]["active"], true);
    EXPECT_NEAR(q[1]["position"][0].get<double>(), -9.6, 1e-4);
    EXPECT_NEAR(q[2]["position"][0].get<double>(), 9.6, 1e-4);
    EXPECT_NEAR(q[2]["position"][1].get<double>(), -4, 1e-4);
    EXPECT_NEAR(q[3]["fields"]["smothDis"].get<double>(), 0.1, 1e-6);
    EXPECT_EQ(q[3]["fields"]["canUse"], true);
    // The lever stops at its 30-degree end.
    EXPECT_NEAR(q[4]["euler"][2].get<double>(), 30, 1e-3);
    // The beam tilts; its pan keeps level.
    EXPECT_GT(q[5]["euler"][2].get<double>(), 5);
    double pan = q[6]["worldEuler"][2].get<double>();
    EXPECT_NEAR(pan > 180 ? pan - 360 : pan, 0, 1e-3);
    // A stone made at the tree was carried off and dropped; the tree stayed.
    EXPECT_EQ(q[7]["active"], true);
    EXPECT_NEAR(q[7]["position"][0].get<double>(), 3, 0.1);
    EXPECT_LT(q[7]["position"][1].get<double>(), -2.5);
    EXPECT_NEAR(q[8]["position"][0].get<double>(), 7, 1e-6);
    EXPECT_NEAR(q[8]["position"][1].get<double>(), 0, 1e-6);
    // The wave made the water: creating at once, the request moved on past it.
    EXPECT_EQ(q[9]["fields"]["nowIndex"], 1);
    EXPECT_EQ(q[9]["fields"]["isUnlockWater"], true);
    EXPECT_EQ(q[9]["fields"]["isFin"], false);
    EXPECT_EQ(q[9]["children"], 2) << "the stroke stays on the wall beside its demo drawing";
    // The water grew in at the hint and bounced down to its template's height.
    EXPECT_NEAR(q[10]["position"][0].get<double>(), 5.5, 1e-4);
    EXPECT_NEAR(q[10]["position"][1].get<double>(), -2.6, 1e-4);
    EXPECT_NEAR(q[10]["position"][2].get<double>(), -2.51, 1e-4);
    EXPECT_NEAR(q[10]["scale"][0].get<double>(), 1, 1e-4);
    EXPECT_EQ(q[10]["fields"]["canTouch"], true);
    EXPECT_EQ(q[11]["fields"]["isFin"], true);
    // The clean control empties the wall, its demo drawing included, and the recognizer.
    EXPECT_EQ(q[12]["children"], 0);
    EXPECT_EQ(q[12]["fields"]["strokeId"], -1);
}
