// The bundled dress-up session: in the dragon den Shizi is taken out of the
// tray, dressed from the wardrobe's rack "l1", then in the mannequin's "j1".
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/Scenario.h"
#include "tests/support/ScenarioLines.h"

TEST(DressUpScenario, ACharacterIsDressedFromTheRackAndThenFromTheMannequin) {
    std::ostringstream out, err;
    ASSERT_EQ(app::RunScenario(std::string(PP_ASSETS_DIR) + "/scenarios/dressup_clothes.json", out, err), 0)
        << err.str();
    auto q = TraceLinesOfKind(out.str(), "query");
    // Stops the test here on a wrong count, since the checks below index q[0] to q[5] directly.
    ASSERT_EQ(q.size(), 6u) << out.str();
    ASSERT_EQ(q[0]["found"], true) << "Shizi stands in the den";
    EXPECT_EQ(q[0]["fields"]["clothesName"], "") << "wearing nothing yet";
    EXPECT_EQ(q[1]["fields"]["clothesName"], "l1");
    EXPECT_EQ(q[1]["fields"]["clothesType"], "normal");
    EXPECT_EQ(q[2]["fields"]["sprite"], "l1_CBody") << "the outfit's body sprite is on";
    // The character and the rack both report "l1" after the hand-over, so dressing from the rack
    // does not empty it. The mannequin differs: q[5] shows it can no longer be touched.
    EXPECT_EQ(q[3]["fields"]["clothesName"], "l1") << "the rack keeps its outfit";
    EXPECT_EQ(q[4]["fields"]["clothesName"], "j1");
    EXPECT_EQ(q[4]["fields"]["clothesType"], "dress");
    EXPECT_EQ(q[5]["fields"]["canTouch"], false) << "the mannequin gave its outfit away";

    int rackClicks = 0, mannequinClicks = 0;
    for (const auto& a : TraceLinesOfKind(out.str(), "analytics")) {
        // A comparison adds 1 when true and 0 when false, so each counter ends as the number of
        // events with that exact name.
        rackClicks += a["name"] == "场景的服饰的点击_龙穴衣服";
        mannequinClicks += a["name"] == "场景的服饰的点击_精灵衣服";
    }
    EXPECT_EQ(rackClicks, 1) << "the garment's press after the hand-over";
    EXPECT_EQ(mannequinClicks, 2) << "the mannequin's press and the garment's";
    for (const auto& l : TraceLinesOfKind(out.str(), "log")) {
        // Info lines may mention clothes freely. A line without a level reads as empty text here,
        // so it is still checked.
        if (l.value("level", "") == "info") continue;
        EXPECT_EQ(l.value("text", "").find("Clothes"), std::string::npos) << l.dump();
    }
}
