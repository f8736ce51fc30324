// The bundled animation players' session on the rainbow-cloud island: the
// bell rings once per tap and goes back to its idle loop, the fish's first
// tap plays its second animation with its sound, the cupboard opens forward,
// ignores a tap meanwhile and closes backward from the end, and the owl
// plays on its own timer.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/Scenario.h"
#include "tests/support/ScenarioLines.h"

namespace {

std::vector<nlohmann::json> AnimLinesOf(const std::string& trace, const std::string& objectEnd,
                                        const char* kind) {
    std::vector<nlohmann::json> out;
    for (const auto& l : TraceLinesOfKind(trace, kind)) {
        const std::string o = l.value("object", "");
        if (o.size() >= objectEnd.size() &&
            o.compare(o.size() - objectEnd.size(), objectEnd.size(), objectEnd) == 0)
            out.push_back(l);
    }
    return out;
}

}  // namespace

TEST(PlayersScenario, TheBundledPlayersReactToTapsAndTheirTimer) {
    std::ostringstream out, err;
    ASSERT_EQ(app::RunScenario(std::string(PP_ASSETS_DIR) + "/scenarios/players.json", out, err), 0)
        << err.str();
    const std::string trace = out.str();
    auto q = TraceLinesOfKind(trace, "query");
    ASSERT_EQ(q.size(), 13u) << trace;
    EXPECT_EQ(q[0]["fields"]["ActiveScene_Enum"], "UndergroundLab");
    EXPECT_EQ(q[1]["fields"]["currentAnimation"], "ring");
    EXPECT_EQ(q[2]["fields"]["CanPaly"], false);
    EXPECT_EQ(q[3]["fields"]["currentAnimation"], "idle");
    EXPECT_EQ(q[4]["fields"]["CanPaly"], true);

    EXPECT_EQ(q[5]["fields"]["nowPlayIndex"], 1);
    EXPECT_EQ(q[6]["fields"]["lastAnimationName"], "jump");
    bool magic = false;
    for (const auto& s : TraceLinesOfKind(trace, "sound"))
        magic = magic || (s.value("op", "") == "play" && s.value("clip", "") == "magic" && s["time"] > 7.7);
    EXPECT_TRUE(magic);

    // Forward, a tap during the play ignored, done, backward, done.
    const bool states[][2] = {{false, false}, {false, false}, {true, false}, {false, true}, {true, true}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(q[7 + i]["fields"]["isPlayDone"], states[i][0]);
        EXPECT_EQ(q[7 + i]["fields"]["isForword"], states[i][1]);
    }
    std::vector<std::string> doorCalls;
    for (const auto& l : AnimLinesOf(trace, "Cupboard/Doors", "anim"))
        if (l.value("name", "") == "open") doorCalls.push_back(l.value("call", ""));
    EXPECT_EQ(doorCalls, (std::vector<std::string>{"FadeIn", "GotoAndPlayByProgress_BACK"}));
    for (const auto& l : AnimLinesOf(trace, "Cupboard/Doors", "anim"))
        if (l.value("call", "") == "GotoAndPlayByProgress_BACK") {
            EXPECT_NEAR(l["position"].get<double>(), 0.8, 1e-5);
        }

    // The owl: each random play once, then back to its endless idle.
    EXPECT_EQ(q[12]["fields"]["startAnimName"], "idle");
    int randomPlays = 0, backToIdle = 0;
    for (const auto& l : AnimLinesOf(trace, "AnimPlayers/Owl", "anim")) {
        if (l.value("call", "") == "FadeIn") {
            ++randomPlays;
            EXPECT_EQ(l["playTimes"], 1);
        }
        if (l.value("call", "") == "Play" && l.value("name", "") == "idle" && l["time"] > 4.0) ++backToIdle;
    }
    EXPECT_GE(randomPlays, 2);
    EXPECT_GE(backToIdle, randomPlays - 1);
}
