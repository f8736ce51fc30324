/*
 * Presses a labelled button of a small tool panel from a scenario and checks the effect in the
 * trace. The panel counts its presses in a registered field, which the queries read before and
 * after the click, while the click itself leaves a "gui" line. A label that matches no button must
 * only warn, and a faulty step must refuse the file.
 */
#include <gtest/gtest.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "app/Scenario.h"
#include "engine/asset/Registry.h"
#include "engine/ui/ImmediateGui.h"

namespace {

// A tool panel with one button; counts the exports it was asked for.
class GuiTool : public engine::Component {
public:
    int exports = 0;
    void OnGUI() override {
        if (engine::ImmediateGui::Button({10, 10, 120, 40}, "Export")) ++exports;
    }
};

}  // namespace

TEST(ScenarioGui, StepPressesTheLabelledButtonInTheNextFrameAndUnknownLabelsWarn) {
    engine::RegisterComponent<GuiTool>("GuiTool").Field("exports", &GuiTool::exports);
    std::ostringstream out, err;
    ASSERT_EQ(app::RunScenario(std::string(PP_FIXTURES_DIR) + "/scenarios/gui.json", out, err), 0) << err.str();
    std::vector<nlohmann::json> queries, clicks;
    bool warned = false;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line);
        if (j["kind"] == "query") queries.push_back(j);
        if (j["kind"] == "gui") clicks.push_back(j);
        // Every matching warning overwrites the flag, so the last one decides, and it has to fall
        // on frame 5.
        if (j["kind"] == "log" && j["level"] == "warning" &&
            j["text"].get<std::string>().find("'Missing'") != std::string::npos)
            warned = j["frame"] == 5;
    }
    ASSERT_EQ(queries.size(), 3u) << out.str();
    EXPECT_EQ(queries[0]["fields"]["exports"], 0);
    EXPECT_EQ(queries[1]["fields"]["exports"], 1);
    // Still 1: the press counts once and does not repeat in later frames.
    EXPECT_EQ(queries[2]["fields"]["exports"], 1);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0]["frame"], 3);
    EXPECT_EQ(clicks[0]["label"], "Export");
    EXPECT_EQ(clicks[0]["rect"], nlohmann::json::array({10, 10, 120, 40}));
    EXPECT_TRUE(warned) << out.str();

    std::ostringstream badOut, badErr;
    const std::string bad = std::string(PP_FIXTURES_DIR) + "/scenarios/gui_bad.json";
    // Exit code 2 marks the file as refused, and the message has to name the label.
    EXPECT_EQ(app::RunScenario(bad, badOut, badErr), 2);
    EXPECT_NE(badErr.str().find("label"), std::string::npos) << badErr.str();
}
