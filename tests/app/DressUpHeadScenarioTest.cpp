#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/Scenario.h"
#include "play/Registration.h"
#include "tests/support/ScenarioLines.h"

namespace {

using nlohmann::json;

// Plays of the clip from `from` seconds on.
int Plays(const std::string& trace, const std::string& clip, double from = 0) {
    int n = 0;
    for (const json& l : TraceLinesOfKind(trace, "sound"))
        n += l.value("op", "") == "play" && l.value("clip", "") == clip && l.value("time", 0.0) >= from;
    return n;
}

// In the dragon den: Shizi pulled out of the tray onto the floor at x -8, the
// hat at (-11, -3.6) dropped on its head, then the brush at (-6.5, -3.5) held
// with its tip on the head point for 0.6 s.
TEST(DressUpHeadScenarioTest, AHatGoesOnShiziAndTheBrushMakesItUpAndEndsInItsHand) {
    RegisterPlayCore();
    std::ostringstream out, err;
    ASSERT_EQ(app::RunScenario(std::string(PP_ASSETS_DIR) + "/scenarios/dressup_head.json", out, err), 0) << err.str();
    const std::string trace = out.str();
    const auto q = TraceLinesOfKind(trace, "query");
    ASSERT_EQ(q.size(), 6u) << trace;

    ASSERT_EQ(q[0]["found"], true) << "Shizi stands in the den";
    EXPECT_NEAR(q[0]["position"][0].get<double>(), -8, 1e-3);
    EXPECT_NEAR(q[0]["position"][1].get<double>(), -3, 1e-3);
    EXPECT_EQ(q[1]["fields"]["wearTouShiType"], json::array({"hat"}));
    EXPECT_EQ(q[2]["found"], true) << "the hat sits on the head point";
    EXPECT_EQ(q[2]["fields"]["parentVessel"], "DragonDen/Shizi/Tou");
    EXPECT_EQ(Plays(trace, "ChangeClothes", 8.5), 1) << "the hat has a worn picking area";

    EXPECT_EQ(q[3]["fields"]["face"], "huazhuang");
    EXPECT_EQ(q[3]["fields"]["canChangeFace"], false);
    EXPECT_EQ(Plays(trace, "huaZhuang"), 1);
    ASSERT_EQ(q[4]["found"], true) << "the brush ends in Shizi's hand";
    EXPECT_EQ(q[4]["fields"]["FingerID"], -1);
    EXPECT_EQ(q[4]["fields"]["isHitAllVessel"], false);
    EXPECT_EQ(q[5]["fields"]["face"], "moren") << "the make-up face lasts its animation";
    EXPECT_EQ(q[5]["fields"]["canChangeFace"], true);
}

}  // namespace
