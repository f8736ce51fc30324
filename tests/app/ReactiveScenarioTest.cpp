// The bundled reactive-props session on the elf island: the background brook
// loops once from under its prop; the picture board steps through its three
// pictures; the eye took its open picture; the first tap on a pendant swings
// them all once; a figure from the tray holds the guitar (a loop, silent on
// the ground) and the drum (its track on the music stack); an ice cream put
// in the figure's hand melts away, leaves the hand empty and comes back.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/Scenario.h"
#include "tests/support/ScenarioLines.h"

namespace {

using nlohmann::json;

const std::string kLoc = "MyGlobal/ElvesHole(Clone)/";

double Z(const json& q) {
    const double z = q["euler"][2].get<double>();
    return z > 180 ? z - 360 : z;
}

TEST(ReactiveScenario, SwitchersPendantsInstrumentsAndTheMeltingToyReactOnTheElfIsland) {
    std::ostringstream out, err;
    ASSERT_EQ(app::RunScenario(std::string(PP_ASSETS_DIR) + "/scenarios/reactive.json", out, err), 0) << err.str();
    const auto q = TraceLinesOfKind(out.str(), "query");
    ASSERT_EQ(q.size(), 22u) << out.str();

    int brookLoops = 0;
    for (const json& c : q[0]["fields"]["channels"])
        if (c["audioname"] == "fountain") {
            ++brookLoops;
            EXPECT_EQ(c["object"], kLoc + "Brook/MyAudioSource") << "the channel sits under the prop";
        }
    EXPECT_EQ(brookLoops, 1) << "the entry restarted the brook instead of adding a second loop";

    EXPECT_EQ(q[1]["fields"]["step"], 1);
    EXPECT_EQ(q[2]["fields"]["step"], 2);
    EXPECT_EQ(q[3]["fields"]["step"], 0) << "back to the first picture after the last";
    EXPECT_EQ(q[4]["fields"]["isInited"], true);
    EXPECT_EQ(q[4]["fields"]["openEye_Spr"], "eye_open");

    EXPECT_NEAR(Z(q[5]), 5, 0.1) << "the tap on the middle pendant swings the first";
    EXPECT_NEAR(Z(q[6]), 5, 0.1) << "and the last";
    EXPECT_NEAR(Z(q[7]), 0, 1e-3) << "home after three legs";
    EXPECT_EQ(q[7]["enabled"], false) << "its collider stays off";
    EXPECT_NEAR(Z(q[8]), 0, 1e-3) << "no tap reaches a pendant before OpenItemColl";
    EXPECT_NEAR(Z(q[9]), 5, 0.1) << "after it a tapped pendant swings";
    EXPECT_NEAR(Z(q[10]), 0, 1e-3) << "alone";

    EXPECT_EQ(q[11]["fields"]["parentVessel"], kLoc + "Mao/RArm");
    int guitarLoops = 0, guitarStops = 0;
    for (const json& s : TraceLinesOfKind(out.str(), "sound")) {
        if (s.value("clip", "") != "dezo_guitar") continue;
        guitarLoops += s["op"] == "play" && s["loop"] == true;
        guitarStops += s["op"] == "stop";
    }
    EXPECT_EQ(guitarLoops, 1) << "held, the guitar loops";
    EXPECT_EQ(guitarStops, 1) << "taken out, it stops";
    EXPECT_EQ(q[12]["fields"]["parentVessel"], nullptr) << "the guitar lies on the ground";

    EXPECT_EQ(q[13]["fields"]["musicClip"], "dezo_drum");
    EXPECT_EQ(q[14]["fields"]["musicSounds"], json::array({"dezo_drum"}));
    EXPECT_EQ(q[15]["fields"]["musicClip"], "ElvesHole_Bg") << "the location's own music is back";
    EXPECT_EQ(q[16]["fields"]["musicSounds"], json::array());

    EXPECT_EQ(q[17]["fields"]["parentVessel"], kLoc + "Mao/RArm");
    EXPECT_EQ(q[18]["fields"]["itemCount"], 1);
    EXPECT_EQ(q[19]["fields"]["itemCount"], 0) << "the melted ice cream left the hand";
    EXPECT_EQ(q[19]["fields"]["isHold"], false);
    EXPECT_EQ(q[20]["parent"], "MyGlobal/ElvesHole(Clone)") << "rebuilt at its start parent";
    EXPECT_EQ(q[20]["fields"]["color"], json::array({1.0, 1.0, 1.0, 1.0})) << "opaque again";
    EXPECT_EQ(q[21]["position"], json::array({-4.5, -1.5, 0.0})) << "back at its start";
}

}  // namespace
