// The bundled characters session: the hub's first-visit place takes Zhu out
// of the tray, Zhu is dragged onto the hub's chair, the child visits the
// dungeon and comes back.
#include <gtest/gtest.h>

#include <sstream>

#include "app/Scenario.h"
#include "tests/support/ScenarioLines.h"

TEST(CharacterScenario, TheHubKeepsItsCharacterPlacesAcrossAVisitToTheDungeon) {
    std::ostringstream out, err;
    ASSERT_EQ(app::RunScenario(std::string(PP_ASSETS_DIR) + "/scenarios/characters.json", out, err), 0)
        << err.str();
    auto q = TraceLinesOfKind(out.str(), "query");
    ASSERT_EQ(q.size(), 6u) << out.str();
    // The hub's first-visit place acted on the run's first entry and is gone.
    EXPECT_EQ(q[1]["found"], false);
    // The dungeon's arrival point takes characters coming from the hub.
    ASSERT_EQ(q[3]["found"], true);
    EXPECT_EQ(q[3]["fields"]["lastSceneName"], nlohmann::json::array({"SelectRoom"}));
    EXPECT_EQ(q[3]["fields"]["sortingOrder"], 5);
    EXPECT_EQ(q[5]["fields"]["ActiveScene_Enum"], "SelectRoom");
    // On the chair it leaves its place there while away and is back on it after.
    ASSERT_EQ(q[0]["found"], true);
    EXPECT_EQ(q[0]["fields"]["container"], "Chair");
    EXPECT_EQ(q[0]["fields"]["inBanShi"], false);
    ASSERT_EQ(q[2]["found"], true);
    EXPECT_EQ(q[2]["fields"]["characterName"], "Zhu");
    ASSERT_EQ(q[4]["found"], true);
    EXPECT_EQ(q[4]["fields"]["container"], "Chair");
    EXPECT_EQ(q[4]["fields"]["canMove"], true);
    for (const auto& l : TraceLinesOfKind(out.str(), "log"))
        EXPECT_EQ(l.value("text", "").find("Character"), std::string::npos) << l.dump();
}
