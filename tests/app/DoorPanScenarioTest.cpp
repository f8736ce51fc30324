// The bundled door-and-pan session: a sprite door in the hub opens and then
// leads into the moon palace, a flick pans and coasts there on the camera
// path, and the back button leads home to a door that is closed again.
#include <gtest/gtest.h>

#include <sstream>

#include "app/Scenario.h"
#include "tests/support/ScenarioLines.h"

TEST(DoorPanScenario, ADoorAFlickAndTheBackButtonPlayThroughTheBundledWorld) {
    std::ostringstream out, err;
    ASSERT_EQ(app::RunScenario(std::string(PP_ASSETS_DIR) + "/scenarios/door_pan.json", out, err), 0)
        << err.str();
    auto q = TraceLinesOfKind(out.str(), "query");
    ASSERT_EQ(q.size(), 11u) << out.str();
    // First click: open, no switch.
    EXPECT_EQ(q[0]["fields"]["isDoorOpen"], true);
    EXPECT_EQ(q[1]["active"], true);
    // Second click: in the moon palace, the view's left edge on "Left", on the path.
    EXPECT_EQ(q[2]["active"], true);
    EXPECT_NEAR(q[3]["position"][0].get<double>(), -17.6 + 9.6, 1e-4);
    EXPECT_NEAR(q[3]["position"][1].get<double>(), 0.5 * 12 / 20, 1e-4);
    EXPECT_EQ(q[4]["fields"]["canUse"], true);
    // Four 100 px steps to the left move it four units; the flick coasts eight more.
    EXPECT_NEAR(q[5]["position"][0].get<double>(), -4, 0.7);
    EXPECT_NEAR(q[6]["position"][0].get<double>(), 4, 1e-3);
    EXPECT_NEAR(q[6]["position"][1].get<double>(), 0.5 - 0.5 * 4 / 20, 1e-3);
    // Back home: the hub's door is closed again and the palace's camera x kept.
    EXPECT_EQ(q[7]["active"], true);
    EXPECT_EQ(q[8]["fields"]["isDoorOpen"], false);
    EXPECT_EQ(q[9]["active"], false);
    EXPECT_TRUE(q[10]["fields"]["sceneNameLayer"].empty());
    EXPECT_NEAR(q[10]["fields"]["sceneCamPos"]["Dungeon"].get<double>(), 4, 1e-3);
}
