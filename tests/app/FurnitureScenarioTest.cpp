// The bundled furniture session in the moon palace: a cupboard that frees its
// cup when opened, an apple thrown away that grows back on its branch, a
// drawer, a screen with a blank, a kite placed by its tail point, a toilet
// locked while in use, a roll handing out sheets and a camera printing a photo.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/Scenario.h"
#include "tests/support/ScenarioLines.h"

using nlohmann::json;

namespace {

int SoundsPlayed(const std::string& trace, const std::string& clip) {
    int n = 0;
    for (const json& s : TraceLinesOfKind(trace, "sound"))
        n += s.value("op", "") == "play" && s.value("clip", "") == clip;
    return n;
}

}  // namespace

TEST(FurnitureScenario, TheMoonPalacesFurnitureOpensRegrowsSwitchesAndHandsThingsOut) {
    std::ostringstream out, err;
    ASSERT_EQ(app::RunScenario(std::string(PP_ASSETS_DIR) + "/scenarios/furniture.json", out, err), 0)
        << err.str();
    const std::string trace = out.str();
    std::vector<json> q = TraceLinesOfKind(trace, "query");
    ASSERT_EQ(q.size(), 24u) << trace;
    for (const json& line : q) ASSERT_TRUE(line["found"]) << line;

    // The cupboard: its cup is locked until the doors open.
    EXPECT_EQ(q[0]["fields"]["canTouch"], false);
    EXPECT_EQ(q[1]["fields"]["isOpened"], true);
    EXPECT_EQ(q[2]["fields"]["canTouch"], true);
    EXPECT_EQ(q[3]["active"], false);
    EXPECT_EQ(SoundsPlayed(trace, "openShelf"), 1);

    // The apple thrown into the bin is back on its branch at once, unseen,
    // with the branch closed; it has grown and dropped into place later.
    EXPECT_EQ(q[4]["parent"], "Dungeon/FruitTree");
    EXPECT_EQ(q[4]["scale"][0], 0.0);
    EXPECT_EQ(q[5]["fields"]["canTouch"], false);
    EXPECT_EQ(q[6]["enabled"], false);
    EXPECT_EQ(q[7]["scale"][0], 1.0);
    EXPECT_NEAR(q[7]["localPosition"][1].get<double>(), 0, 1e-4);
    EXPECT_EQ(q[8]["fields"]["canTouch"], true);
    EXPECT_EQ(q[9]["enabled"], true);

    // The drawer slid out with "Opened" shown.
    EXPECT_NEAR(q[10]["localPosition"][1].get<double>(), -0.45, 1e-4);
    EXPECT_EQ(q[11]["active"], true);
    EXPECT_EQ(SoundsPlayed(trace, "openChouTi"), 1);

    // The screen: the blank shows the eye, the next picture hides it.
    EXPECT_EQ(q[12]["fields"]["nowIndex"], 1);
    EXPECT_EQ(q[13]["active"], true);
    EXPECT_EQ(q[14]["fields"]["nowIndex"], 2);
    EXPECT_EQ(q[15]["active"], false);

    // The kite's point lay over the rug, its pivot over bare ground.
    EXPECT_EQ(q[16]["parent"], "Dungeon/Rug");
    // The shell sits on the toilet, whose lid button is locked.
    EXPECT_EQ(q[17]["parent"], "Dungeon/Toilet/Seat");
    EXPECT_EQ(q[18]["fields"]["canClick"], false);
    // Taking the hanging sheet let the next one out.
    EXPECT_EQ(q[19]["fields"]["createdCount"], 2);
    EXPECT_EQ(SoundsPlayed(trace, "toiletPaper"), 1);

    // The camera: busy during its flash, one photo slid out for two taps.
    EXPECT_EQ(q[20]["fields"]["canClick"], false);
    EXPECT_NEAR(q[21]["localPosition"][0].get<double>(), -1.4, 1e-4);
    EXPECT_EQ(q[22]["fields"]["canClick"], true);
    EXPECT_EQ(q[23]["children"], 5) << "slot, two flashes, lens and one photo";
    EXPECT_EQ(SoundsPlayed(trace, "pressCam"), 1);
}
