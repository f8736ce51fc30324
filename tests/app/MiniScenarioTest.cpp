// The bundled miniature session in the dragon den: the tiny figure dragged
// past its range's right edge stops on it, let go over nothing it goes back
// to the floor, then sits on the tiny chair and eats the tiny cake from the
// shelf; the cake comes back and is put on the shelf through its front.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/Scenario.h"
#include "tests/support/ScenarioLines.h"

namespace {

using nlohmann::json;

double At(const json& q, int i) { return q["position"][i].get<double>(); }

TEST(MiniScenarioTest, TheTinyFigureKeepsToItsRangeGoesBackSitsAndEats) {
    std::ostringstream out, err;
    ASSERT_EQ(app::RunScenario(std::string(PP_ASSETS_DIR) + "/scenarios/mini.json", out, err), 0) << err.str();
    const auto q = TraceLinesOfKind(out.str(), "query");
    ASSERT_EQ(q.size(), 5u) << out.str();

    ASSERT_EQ(q[0]["found"], true) << "dragged under the set's drag parent";
    // From the range's centre (7.2, -1.5) toward the finger at (9.5, 1.5), cut by the top edge at y 0.2.
    EXPECT_NEAR(At(q[0], 0), 7.2 + 2.3 * 1.7 / 3, 1e-3) << "on the outline, on the line from the centre";
    EXPECT_NEAR(At(q[0], 1), 0.2, 1e-3);
    EXPECT_EQ(q[0]["fields"]["p0Index"], 0);
    EXPECT_EQ(q[0]["fields"]["lastInVessel"], "DragonDen/MiniFloor");

    ASSERT_EQ(q[1]["found"], true) << "back on the floor it was pressed on";
    EXPECT_EQ(q[1]["fields"]["container"], "MiniFloor");
    EXPECT_NEAR(At(q[1], 0), 7.0, 1e-3);
    EXPECT_NEAR(At(q[1], 1), -3.2, 1e-3);

    ASSERT_EQ(q[2]["found"], true);
    EXPECT_EQ(q[2]["fields"]["container"], "MiniChair");
    EXPECT_NEAR(At(q[2], 1), -2.3 - 0.75, 1e-3) << "seated 0.75 below the chair's surface";

    int eaten = 0;
    for (const json& s : TraceLinesOfKind(out.str(), "sound"))
        if (s.value("op", "") == "play") eaten += s.value("clip", "").rfind("eatFood", 0) == 0;
    EXPECT_EQ(eaten, 1) << "the tiny mouth ate the cake once";
    ASSERT_EQ(q[3]["found"], true) << "the cake came back to its shelf";
    EXPECT_EQ(q[3]["fields"]["container"], "MiniShelfBoard");

    ASSERT_EQ(q[4]["found"], true) << "dropped on the shelf's front, passed on to its board";
    EXPECT_EQ(q[4]["fields"]["container"], "MiniShelfBoard");
    EXPECT_NEAR(At(q[4], 1), -1.9, 1e-3);
}

}  // namespace
