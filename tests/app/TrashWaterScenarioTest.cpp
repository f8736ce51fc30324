/*
 * Runs one session with two independent stories and checks them from the twelve query answers in
 * its trace, read by position. Answers 0 to 6 follow the cup through the can, from the raised lid
 * to its return, and a log line confirms the respawn. Answers 7 to 11 follow the apple into the
 * tub, through its bobbing and out to the ground. Since the indices carry the meaning, the queries
 * and these checks must change together.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/Scenario.h"
#include "play/Registration.h"
#include "tests/support/ScenarioLines.h"

namespace {

using nlohmann::json;

// The hub's can at (8, -3.3) with its throw-in point 0.3 below and its lid at
// local y 0.7; the cup starts full at (9.1, -3.6); the tub's surface is at
// local y 0.5 over its centre at (-8.2, -3.3); the apple starts at (-6, -3.6).
TEST(TrashWaterScenarioTest, ACupComesBackEmptyFromTheTrashAndAnAppleSinksAndBobsInTheTub) {
    RegisterPlayCore();
    std::ostringstream out, err;
    ASSERT_EQ(app::RunScenario(std::string(PP_ASSETS_DIR) + "/scenarios/trash_water.json", out, err), 0) << err.str();
    const auto q = TraceLinesOfKind(out.str(), "query");
    ASSERT_EQ(q.size(), 12u) << out.str();
    auto at = [](const json& j, const char* what, int i) { return j[what][i].get<double>(); };

    // The lid rises 0.3 from its closed 0.7.
    EXPECT_NEAR(at(q[0], "localPosition", 1), 1.0, 1e-4) << "the lid is up while the cup hovers";
    EXPECT_EQ(q[1]["found"], false) << "swallowed, the cup is a child of the can";
    EXPECT_EQ(q[2]["parent"], "SelectRoom/FoodTrash");
    EXPECT_NEAR(at(q[2], "position", 0), 8, 0.03) << "over the throw-in point after 0.5 s";
    // The can's -3.3 less the 0.3 down to its throw-in point.
    EXPECT_NEAR(at(q[2], "position", 1), -3.6, 0.05);
    EXPECT_GT(at(q[2], "scale", 0), 0.2) << "still shrinking";
    EXPECT_EQ(q[3]["parent"], "SelectRoom");
    // The cup is already back under its old parent and emptied, but still at scale zero.
    EXPECT_NEAR(at(q[3], "scale", 0), 0, 1e-6) << "waits a second before it pops up";
    EXPECT_EQ(q[3]["fields"]["isEmpty"], true);
    EXPECT_EQ(q[4]["active"], false) << "the milk is gone";
    EXPECT_NEAR(at(q[5], "position", 0), 9.1, 1e-3) << "back where it started";
    EXPECT_NEAR(at(q[5], "position", 1), -3.6, 1e-3);
    EXPECT_NEAR(at(q[5], "scale", 0), 1, 1e-4);
    EXPECT_EQ(q[5]["fields"]["canTouch"], true);
    EXPECT_NEAR(at(q[6], "localPosition", 1), 0.7, 1e-4) << "the lid is closed again";
    bool logged = false;
    for (const json& l : TraceLinesOfKind(out.str(), "log"))
        logged = logged || (l["level"] == "error" && l["text"] == "chidongxi");
    EXPECT_TRUE(logged) << "the respawn is logged";

    ASSERT_EQ(q[7]["found"], true) << "the apple is in the tub";
    const double line = q[7]["fields"]["waterLine"].get<double>();
    // Taking away the tub's centre height turns the line into a height local to the tub,
    // comparable with localPosition.
    const double landY = line - (-3.3);
    EXPECT_EQ(q[7]["fields"]["spriteShader"], "SSMCustom/Sprites/Default");
    // 0.8 high in 0.8 deep water: sinks 0.6 x 0.8 and bobs 0.08.
    for (int i : {7, 8, 9}) {
        // The deepest point is 0.6 x 0.8 = 0.48 under the line, and a bob of 0.08 lifts it to 0.40
        // under. The 1e-3 absorbs rounding.
        EXPECT_GE(at(q[i], "localPosition", 1), landY - 0.48 - 1e-3) << i;
        EXPECT_LE(at(q[i], "localPosition", 1), landY - 0.40 + 1e-3) << i;
    }
    // An apple resting still inside the range would pass the bounds above, so two samples must
    // also differ.
    EXPECT_GT(std::abs(at(q[8], "localPosition", 1) - at(q[9], "localPosition", 1)), 0.01) << "it bobs";
    EXPECT_EQ(q[10]["parent"], "SelectRoom") << "lifted out";
    EXPECT_TRUE(q[10]["fields"]["waterLine"].is_null());
    EXPECT_EQ(q[10]["fields"]["spriteShader"], "Sprites/Default");
    EXPECT_EQ(q[11]["parent"], "SelectRoom") << "dropped on the ground";
    EXPECT_NEAR(at(q[11], "position", 0), -5, 0.05);
}

}  // namespace
