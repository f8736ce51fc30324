// The bundled kitchen session: through the dragon den's kitchen door, a
// kettle held over a cup fills it, the drink machine fills the cup put into
// it, the tap opens and closes over its puddle, a grape turns the press and
// its kettle to grape juice, the spoon comes out of its rest full, and the
// two soup pots take a beet and a pea.
#include <gtest/gtest.h>

#include <sstream>
#include <cmath>
#include <string>
#include <tuple>

#include "app/Scenario.h"
#include "tests/support/ScenarioLines.h"

namespace {

using nlohmann::json;

// Reads one component of an array field such as position or scale. The json is const, so a missing
// key is not created: the query line must already hold the field.
double At(const json& j, const char* what, int i) { return j[what][i].get<double>(); }

// Takes channels as 0 to 255 and compares them with the trace's 0 to 1 values, so 0xF0 becomes 240
// / 255, about 0.941. The tolerance of 0.001 is below one step of 1 / 255, about 0.0039, so
// neighbouring values stay distinct. Alpha is not compared.
void ExpectColour(const json& c, double r, double g, double b, const std::string& what) {
    EXPECT_NEAR(c[0].get<double>(), r / 255, 1e-3) << what;
    EXPECT_NEAR(c[1].get<double>(), g / 255, 1e-3) << what;
    EXPECT_NEAR(c[2].get<double>(), b / 255, 1e-3) << what;
}

TEST(KitchenScenarioTest, TheKitchensPourersPotsAndSpoonPlayThroughTheBundledWorld) {
    std::ostringstream out, err;
    ASSERT_EQ(app::RunScenario(std::string(PP_ASSETS_DIR) + "/scenarios/kitchen.json", out, err), 0) << err.str();
    const auto q = TraceLinesOfKind(out.str(), "query");
    // The indexes below follow the order of the queries in kitchen.json, so a query added in the
    // middle shifts all later ones. Stopping on a wrong count also keeps q[24] in range.
    ASSERT_EQ(q.size(), 25u) << out.str();
    EXPECT_EQ(q[0]["fields"]["ActiveScene_Enum"], "CookFood") << "entered through the den's door";

    EXPECT_EQ(q[1]["active"], true) << "the kettle filled the cup under it";
    EXPECT_EQ(q[2]["fields"]["isEmpty"], false);

    // The cup already hangs under the machine while still empty, so being put in and being filled
    // are checked as separate moments.
    EXPECT_EQ(q[3]["parent"], "MyGlobal/CookFood(Clone)/CoffeeMachine");
    EXPECT_EQ(q[3]["fields"]["isEmpty"], true) << "the machine fills 0.9 s after the cup went in";
    EXPECT_NEAR(At(q[4], "scale", 1), 1, 1e-4) << "the stream is down";
    EXPECT_EQ(q[5]["active"], true) << "coffee in the cup";
    EXPECT_NEAR(At(q[6], "scale", 1), 0, 1e-6) << "the stream is gone after the fill";

    // Bounds on both sides catch the water in mid-growth: a jump straight to full size would fail
    // as surely as no growth. The shrinking puddle in q[10] is checked the same way, so both
    // depend on when the scenario asks.
    EXPECT_GT(At(q[7], "scale", 1), 0.2) << "the water grows out of the open tap";
    EXPECT_LT(At(q[7], "scale", 1), 1);
    EXPECT_NEAR(At(q[8], "scale", 0), 1, 1e-4) << "the puddle at full size";
    EXPECT_NEAR(At(q[9], "scale", 1), 0, 1e-6) << "closed, the water stops at once";
    EXPECT_GT(At(q[10], "scale", 0), 0.3) << "the puddle shrinks over 2 s";
    EXPECT_LT(At(q[10], "scale", 0), 1);
    EXPECT_NEAR(At(q[11], "scale", 0), 0, 1e-6) << "then it is gone";

    EXPECT_EQ(q[12]["fields"]["nowJuiceType"], "grape_Purple");
    EXPECT_EQ(q[13]["fields"]["waterName"], "grape_Purple") << "the kettle in the press's holder took the juice";
    EXPECT_EQ(q[14]["fields"]["cache"]["Smoke_Food"].size(), 2u) << "two smokes at the press";
    EXPECT_NEAR(At(q[15], "position", 0), -1.2, 1e-3) << "the grape is back where it lay";
    EXPECT_NEAR(At(q[15], "position", 1), -3.6, 1e-3);
    EXPECT_EQ(q[16]["active"], true) << "the juice kettle pours grape juice";

    EXPECT_EQ(q[17]["parent"], "MyGlobal/CookFood(Clone)") << "lifted out of its rest";
    EXPECT_EQ(q[17]["fields"]["IsSoup"], true);
    EXPECT_EQ(q[18]["enabled"], true);
    ExpectColour(q[18]["fields"]["color"], 0xF0, 0xC0, 0x20, "the pot's soup in the spoon");

    const json& soup = q[19]["fields"]["color"];
    // Any one of the four colours will do, but all three channels must match the same entry.
    bool listed = false;
    // Only the first entry names std::tuple; the list's element type is deduced from it and the
    // plain braces after it convert to that type.
    for (auto [r, g, b] : {std::tuple{0xE8, 0x40, 0x40}, {0x40, 0xC0, 0x40}, {0x40, 0x60, 0xE8}, {0xF0, 0xC0, 0x20}})
        listed = listed || (std::abs(soup[0].get<double>() - r / 255.0) < 1e-3 &&
                            std::abs(soup[1].get<double>() - g / 255.0) < 1e-3 &&
                            std::abs(soup[2].get<double>() - b / 255.0) < 1e-3);
    EXPECT_TRUE(listed) << "the colour pot took one of its colours: " << soup;
    EXPECT_EQ(q[20]["active"], true) << "with a puff of its hot smoke";

    // White is checked before the beet goes in, so the tint in q[23] is a change from a known
    // colour. The last two queries then find that same colour in two fields, color and soupColor.
    ExpectColour(q[21]["fields"]["color"], 255, 255, 255, "a pea of opaque black leaves the tinting pot white");
    EXPECT_NEAR(At(q[22], "position", 0), 9.0, 1e-3) << "the pea came back";
    ExpectColour(q[23]["fields"]["color"], 0xC0, 0x20, 0x50, "the beet tints the soup");
    ExpectColour(q[24]["fields"]["soupColor"], 0xC0, 0x20, 0x50, "and is the pot's colour now");
}

}  // namespace
