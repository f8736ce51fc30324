// The bundled tray session: closed in the hub, which hides it; open two
// frames after entering the dragon den and closed by itself 10 s later; the
// open and close buttons; closed and out of reach again back in the hub.
#include <gtest/gtest.h>

#include <sstream>

#include "app/Scenario.h"
#include "tests/support/ScenarioLines.h"

namespace {

int FrameOf(const std::vector<nlohmann::json>& lines, const std::string& key, const std::string& value,
            const std::string& arg = "") {
    for (const auto& l : lines)
        if (l.value(key, "") == value && (arg.empty() || l.value("arg", "") == arg)) return l["frame"].get<int>();
    return -1;
}

int Plays(const std::vector<nlohmann::json>& sounds, const std::string& clip) {
    int n = 0;
    for (const auto& s : sounds) n += s.value("op", "") == "play" && s.value("clip", "") == clip;
    return n;
}

}  // namespace

TEST(TrayScenario, TheTrayOpensOnEnteringClosesByItselfAndStaysHiddenInTheHub) {
    std::ostringstream out, err;
    ASSERT_EQ(app::RunScenario(std::string(PP_ASSETS_DIR) + "/scenarios/tray.json", out, err), 0) << err.str();
    auto q = TraceLinesOfKind(out.str(), "query");
    ASSERT_EQ(q.size(), 22u) << out.str();
    auto open = [&](int i) { return q[i]["fields"]["isBanShiOpen"].get<bool>(); };
    auto panelY = [&](int i) { return q[i]["localPosition"][1].get<double>(); };
    constexpr double kOpenY = -653 + 223, kParkedY = -653 - 2000;

    // The hub hides the tray: closed, parked, no open button; the row laid
    // out without Zhu, whom the hub's first-visit place took out.
    EXPECT_FALSE(open(0));
    const auto& slots = q[0]["fields"]["slots"];
    ASSERT_EQ(slots.size(), 2u);
    EXPECT_EQ(slots[0]["name"], "Shizi");
    EXPECT_EQ(slots[1]["name"], "Mao");
    EXPECT_NEAR(q[0]["fields"]["rowWidth"].get<double>(),
                slots[0]["width"].get<double>() + slots[1]["width"].get<double>() + 2 * 0.1 * 3, 1e-5);
    EXPECT_EQ(q[1]["active"], false);
    EXPECT_NEAR(panelY(2), kParkedY, 1e-3);

    // In the dragon den it stands open and the camera sits 1.3 lower.
    EXPECT_TRUE(open(3));
    EXPECT_EQ(q[4]["active"], false);
    EXPECT_NEAR(panelY(5), kOpenY, 1e-3);
    EXPECT_NEAR(q[6]["position"][1].get<double>(), -1.3, 1e-4);
    auto events = TraceLinesOfKind(out.str(), "event");
    auto sounds = TraceLinesOfKind(out.str(), "sound");
    int entered = FrameOf(events, "name", "LoadSceneDone", "DragonDen");
    ASSERT_GT(entered, 0);
    EXPECT_EQ(FrameOf(sounds, "clip", "openBanshi"), entered + 2);

    // Untouched, it closes 10 s after opening (0.1 s wait, 0.5 s slide).
    EXPECT_TRUE(open(7));
    EXPECT_NEAR(panelY(8), kOpenY, 1e-3);
    EXPECT_FALSE(open(9));
    EXPECT_EQ(q[10]["active"], true);
    EXPECT_NEAR(panelY(11), kParkedY, 1e-3);
    EXPECT_NEAR(q[12]["position"][1].get<double>(), 0, 1e-4);

    // The open button slides it up; the close button plays its sound and slides it down.
    EXPECT_TRUE(open(13));
    EXPECT_NEAR(panelY(14), kOpenY, 1e-3);
    EXPECT_TRUE(open(15));
    EXPECT_FALSE(open(16));
    EXPECT_EQ(q[17]["active"], true);
    EXPECT_NEAR(panelY(18), kParkedY, 1e-3);
    EXPECT_EQ(Plays(sounds, "openBanshi"), 2);
    EXPECT_EQ(Plays(sounds, "closeBanshi"), 1);

    // Back in the hub it is closed and its open button hidden.
    EXPECT_FALSE(open(19));
    EXPECT_EQ(q[20]["active"], false);
    EXPECT_EQ(q[21]["fields"]["ActiveScene_Enum"], "SelectRoom");
}
