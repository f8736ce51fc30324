// The bundled effects session: through the hub's door into the elf island,
// two taps on the star button within a second make two pooled stars, each
// back 1 s after it was shown and the first reused by a third tap; the wand
// is dragged with its loop and trail; the hint bubble breathes and the hint
// hand taps.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/Scenario.h"
#include "tests/support/ScenarioLines.h"

namespace {

using nlohmann::json;

const char* const kTrail = "MyGlobal/ElvesHole(Clone)/Wand/Trail";

TEST(EffectsScenario, StarsArePooledTheWandTrailsAndSoundsWhileHeldAndTheHintsPlay) {
    std::ostringstream out, err;
    ASSERT_EQ(app::RunScenario(std::string(PP_ASSETS_DIR) + "/scenarios/effects.json", out, err), 0) << err.str();
    const auto q = TraceLinesOfKind(out.str(), "query");
    ASSERT_EQ(q.size(), 10u) << out.str();

    EXPECT_EQ(q[0]["fields"]["ActiveScene_Enum"], "ElvesHole") << "through the hub's door";
    const json twoStars = json::array({"ElvesStar(Clone)", "ElvesStar(Clone)"});
    EXPECT_EQ(q[1]["fields"]["cache"]["ElvesStar"], twoStars) << "the second tap came while the first star showed";
    EXPECT_EQ(q[3]["active"], false) << "the first star went back 1 s after it was shown";
    EXPECT_EQ(q[4]["fields"]["cache"]["ElvesStar"], twoStars) << "the third tap made no new copy";
    EXPECT_EQ(q[5]["active"], true) << "it reused the first star";
    EXPECT_EQ(q[6]["fields"]["particleCount"], 0) << "the lift's jump emitted no burst";

    int trailOn = 0, trailOff = 0;
    for (const json& p : TraceLinesOfKind(out.str(), "particles")) {
        if (p["object"] != kTrail || p["time"].get<double>() < 9) continue;
        if (p["call"] == "rateOverDistance") (p["value"].get<double>() > 0 ? trailOn : trailOff) += 1;
    }
    EXPECT_EQ(trailOn, 1);
    EXPECT_EQ(trailOff, 1);
    int loops = 0, stops = 0;
    for (const json& s : TraceLinesOfKind(out.str(), "sound")) {
        if (s.value("clip", "") != "magic") continue;
        loops += s["op"] == "play" && s["loop"] == true;
        stops += s["op"] == "stop";
    }
    EXPECT_EQ(loops, 1) << "the wand's loop while held";
    EXPECT_EQ(stops, 1) << "stopped on the release";

    EXPECT_NEAR(q[7]["euler"][2].get<double>(), 340, 1e-3) << "the hand waits lifted";
    EXPECT_NEAR(q[8]["euler"][2].get<double>(), 0, 1e-3) << "pressed down";
    int bursts = 0;
    for (const json& p : TraceLinesOfKind(out.str(), "particles"))
        bursts += p["object"] == "MyGlobal/ElvesHole(Clone)/Thinker/Pointer/ClickHint" && p["call"] == "Play";
    EXPECT_EQ(bursts, 1) << "the press ended in a burst";
    const double bubble = q[9]["scale"][0].get<double>();
    EXPECT_GE(bubble, 0.9 - 1e-3) << "the bubble breathes";
    EXPECT_LE(bubble, 1.1 + 1e-3);
}

}  // namespace
