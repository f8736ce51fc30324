// The bundled hints session: the scroll lying in the hub opens its pop-up
// over a darkened screen, a tap on the mask closes it, the hint button opens
// the book three times at once and the fourth time after an interstitial,
// and the book's pages turn round at both ends.
#include <gtest/gtest.h>

#include <sstream>
#include <utility>

#include "app/Scenario.h"
#include "tests/support/ScenarioLines.h"

TEST(HintsScenario, TheScrollTheMaskTheAdCadenceAndThePagesPlayThroughTheBundledWorld) {
    std::ostringstream out, err;
    ASSERT_EQ(app::RunScenario(std::string(PP_ASSETS_DIR) + "/scenarios/hints.json", out, err), 0) << err.str();
    auto q = TraceLinesOfKind(out.str(), "query");
    ASSERT_EQ(q.size(), 26u) << out.str();
    // Shown: the scroll's pop-up at full size over black at 0.85, no panning.
    EXPECT_EQ(q[0]["fields"]["showedObj"], "HintCanvas/Hint_Reel_Blue");
    EXPECT_EQ(q[1]["active"], true);
    EXPECT_EQ(q[1]["scale"][0], 1.0);
    EXPECT_EQ(q[2]["active"], true);
    EXPECT_NEAR(q[2]["fields"]["color"][3].get<double>(), 0.85, 1e-6);
    EXPECT_EQ(q[3]["fields"]["canUse"], false);
    // The mask's tap: closing for 0.3 s, then all off and panning again.
    EXPECT_EQ(q[4]["fields"]["canClick"], false);
    EXPECT_EQ(q[5]["active"], false);
    EXPECT_EQ(q[6]["active"], false);
    EXPECT_EQ(q[7]["fields"]["canUse"], true);
    EXPECT_EQ(q[8]["fields"]["canClick"], true);
    EXPECT_TRUE(q[8]["fields"]["showedObj"].is_null());
    // Three presses open the book at once; the fourth waits for the ad.
    for (int i : {9, 10, 11}) EXPECT_EQ(q[i]["active"], true) << i;
    EXPECT_EQ(q[12]["active"], false);
    EXPECT_EQ(q[13]["active"], true);
    EXPECT_EQ(q[14]["fields"]["openPanelTimes"], 0);
    auto shows = 0;
    for (const auto& n : TraceLinesOfKind(out.str(), "native"))
        if (n["service"] == "AdMobInterstitialAds" && n["call"] == "Show") ++shows;
    EXPECT_EQ(shows, 1);
    // Five entries: 0-1, right 2-3, 4 alone, 0-1 again, left to 4.
    const std::pair<int, bool> spreads[][2] = {{{0, true}, {1, true}},  {{2, true}, {3, true}}, {{4, true}, {5, false}},
                                             {{0, true}, {1, true}},  {{4, true}, {5, false}}};
    for (int s = 0; s < 5; ++s)
        for (int side = 0; side < 2; ++side) {
            const auto& line = q[static_cast<std::size_t>(15 + 2 * s + side)];
            EXPECT_EQ(line["fields"]["imgIndex"], spreads[s][side].first) << "spread " << s << " side " << side;
            EXPECT_EQ(line["active"], spreads[s][side].second) << "spread " << s << " side " << side;
        }
    EXPECT_EQ(q[25]["fields"]["text"], "Seed");
}
