// The bundled painters' session: through the hub's door into the painting
// location, a stroke before any brush paints nothing, a chalk's stroke paints,
// the eraser takes part of it away and sounds only while the finger is down;
// the canvas painter and the line painter draw too, and the camera stays put
// in a location without bounds.
#include <gtest/gtest.h>

#include <sstream>

#include "app/Scenario.h"
#include "tests/support/ScenarioLines.h"

namespace {

bool EraserSounds(const nlohmann::json& channels) {
    for (const auto& ch : channels)
        if (ch.value("audioname", "") == "eraser" && !ch.value("free", true)) return true;
    return false;
}

}  // namespace

TEST(PaintersScenario, ABrushAStrokeAndTheEraserPlayThroughTheBundledWorld) {
    std::ostringstream out, err;
    ASSERT_EQ(app::RunScenario(std::string(PP_ASSETS_DIR) + "/scenarios/painters.json", out, err), 0) << err.str();
    auto q = TraceLinesOfKind(out.str(), "query");
    ASSERT_EQ(q.size(), 10u) << out.str();
    EXPECT_EQ(q[0]["fields"]["ActiveScene_Enum"], "UndergroundLab");
    // No brush yet: nothing painted, nothing uploaded past the cleared canvas.
    EXPECT_EQ(q[1]["fields"]["canDraw"], false);
    EXPECT_EQ(q[1]["fields"]["paintedTexels"], 0);
    int cleared = q[1]["fields"]["uploads"].get<int>();
    EXPECT_EQ(q[2]["fields"]["isChoosed"], true);
    int painted = q[3]["fields"]["paintedTexels"].get<int>();
    EXPECT_GT(painted, 1000);
    // The press and the five frames it was held: one upload each.
    EXPECT_EQ(q[3]["fields"]["uploads"].get<int>(), cleared + 6);
    EXPECT_TRUE(EraserSounds(q[4]["fields"]["channels"])) << q[4].dump();
    int left = q[5]["fields"]["paintedTexels"].get<int>();
    EXPECT_LT(left, painted);
    EXPECT_GT(left, 0);
    EXPECT_FALSE(EraserSounds(q[6]["fields"]["channels"])) << q[6].dump();
    EXPECT_EQ(q[7]["fields"]["canDraw"], true);
    EXPECT_GT(q[7]["fields"]["paintedTexels"].get<int>(), 0);
    EXPECT_EQ(q[8]["fields"]["sortingOrder"], 1);
    EXPECT_EQ(q[9]["fields"]["canUse"], false);
}
