#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/Scenario.h"
#include "tests/support/ScenarioLines.h"

namespace {

// The bundled workshop, entered from the hub: a tap recolours the light, a
// drag-out onto the stage swaps the stick, and the back step saves the wand.
TEST(WandWorkshopScenario, TheBundledWorkshopBuildsAndSavesAWand) {
    std::ostringstream out, err;
    ASSERT_EQ(app::RunScenario(std::string(PP_FIXTURES_DIR) + "/scenarios/wand_workshop.json", out, err), 0)
        << err.str();
    auto q = TraceLinesOfKind(out.str(), "query");
    ASSERT_EQ(q.size(), 5u);
    using Names = std::vector<std::string>;
    EXPECT_EQ(q[0]["fields"]["wand"].get<Names>(), (Names{"light_white", "stick_wood", "frame_round", "stone_moon"}));
    EXPECT_EQ(q[1]["fields"]["wand"].get<Names>(), (Names{"light_pink", "stick_wood", "frame_round", "stone_moon"}));
    const Names made{"light_pink", "stick_star", "frame_round", "stone_moon"};
    EXPECT_EQ(q[3]["fields"]["wand"].get<Names>(), made);
    const auto& wands = q[4]["fields"]["DataInfo"]["createdWand"];
    ASSERT_EQ(wands.size(), 1u);
    EXPECT_EQ(wands[0]["chipNames"].get<Names>(), made);
    EXPECT_EQ(out.str().find("DW_WandData: no chip"), std::string::npos) << "every bundled chip builds";
    EXPECT_EQ(out.str().find("not in the chip catalogue"), std::string::npos) << "the stage light is a catalogue light";
}

}  // namespace
