// The bundled quest chain: a tool collected in the hub, taken out of the
// toolbar in the moon palace and dropped on its target; then a run that
// starts from the record saved at the collect.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Scenario.h"
#include "tests/support/ScenarioLines.h"

using nlohmann::json;

namespace {

const std::string kQuest = std::string(PP_ASSETS_DIR) + "/scenarios/quest.json";

// The check is EXPECT rather than ASSERT because ASSERT needs a function that returns void. A
// failed run therefore still hands back its trace.
std::string RunQuest(const std::string& file) {
    std::ostringstream out, err;
    EXPECT_EQ(app::RunScenario(file, out, err), 0) << err.str();
    return out.str();
}

// The toolbar's rows at each frame it was queried.
std::map<int, json> BarByFrame(const std::string& trace) {
    // Queries carrying a "what" key are skipped, and a second plain query in one frame replaces
    // the first.
    std::map<int, json> out;
    for (const json& q : TraceLinesOfKind(trace, "query"))
        if (q.value("type", "") == "LToolsBar" && !q.contains("what")) out[q["frame"]] = q["fields"];
    return out;
}

// Returns the first match in trace order, or null. Calling value() on null throws, so a missing
// query fails the test instead of passing on a default.
json QueryOf(const std::string& trace, const std::string& path) {
    for (const json& q : TraceLinesOfKind(trace, "query"))
        if (q.value("path", "") == path) return q;
    return json();
}

// Searches the whole line as dumped JSON, so quotes inside a string value appear with a backslash
// before them: the record text "Apple":2 must be sought as \"Apple\":2. The -1 for no match fails
// both the equality and the greater-than checks below.
int FrameOf(const std::vector<json>& lines, const std::string& needle) {
    for (const json& l : lines)
        if (l.dump().find(needle) != std::string::npos) return l["frame"];
    return -1;
}

TEST(QuestScenario, ACollectedToolRidesTheBarToItsTargetAndIsSavedUsed) {
    const std::string trace = RunQuest(kQuest);
    const std::vector<json> prefs = TraceLinesOfKind(trace, "pref");
    const std::vector<json> analytics = TraceLinesOfKind(trace, "analytics");

    // The touch of frame 10 saves the tool in the bar at once and logs it.
    EXPECT_EQ(FrameOf(prefs, "\\\"Apple\\\":2"), 10);
    EXPECT_EQ(FrameOf(analytics, "Apple_收集到道具栏"), 10);
    json holder = QueryOf(trace, "SelectRoom/Apple/Apple");
    EXPECT_EQ(holder.value("found", false), true) << "the picture rides in a holder named as the tool";

    std::map<int, json> bar = BarByFrame(trace);
    // The count is asserted first because the lookups below use operator[], which would quietly
    // insert a null entry for a frame that was not queried.
    ASSERT_EQ(bar.size(), 5u);
    EXPECT_EQ(bar[120]["tools"], json::array({"Apple"})) << "the row came with the flight";
    EXPECT_EQ(bar[395]["isOpen"], false);
    EXPECT_EQ(bar[430]["isOpen"], true) << "the button opened the bar in the moon palace";
    EXPECT_NEAR(bar[430]["anchoredX"].get<float>(), 200, 1e-3);
    EXPECT_EQ(bar[445]["tools"], json::array()) << "the dragged-out tool has no row";
    EXPECT_EQ(bar[520]["tools"], json::array()) << "a used tool does not come back";

    json placed = QueryOf(trace, "Dungeon/AppleTarget/LToy(Clone)");
    EXPECT_EQ(placed.value("found", false), true);
    EXPECT_GT(FrameOf(analytics, "Apple_使用正确"), 445);
    // back() on an empty vector is undefined, so the test must stop here if nothing was saved.
    ASSERT_FALSE(prefs.empty());
    // The value is read as a plain string here, so its quotes need no extra backslash, unlike in
    // FrameOf. The last save must hold 3, where the collect had written 2.
    EXPECT_NE(prefs.back()["value"].get<std::string>().find("\"Apple\":3"), std::string::npos);
}

TEST(QuestScenario, TheNextRunStartsWithTheRowInTheBarAndTheCollectibleHidden) {
    const std::string first = RunQuest(kQuest);
    std::string saved;
    // Keeps the last save that still holds 2 for the tool, before its use turns that into 3.
    for (const json& p : TraceLinesOfKind(first, "pref"))
        if (p["value"].get<std::string>().find("\"Apple\":2") != std::string::npos) saved = p["value"];
    ASSERT_FALSE(saved.empty());

    json next;
    std::ifstream(kQuest) >> next;
    // The record goes in as one string, in the form it was saved, not as a nested object.
    next["settings"]["prefs"]["data"] = saved;
    next["frames"] = 20;
    // Replacing the steps removes the touch that collected the tool, so a row in the bar can only
    // come from the record.
    next["steps"] = json::array({
        {{"frame", 10}, {"do", "query"}, {"type", "LToolsBar"}, {"fields", {"tools"}}},
        {{"frame", 10}, {"do", "query"}, {"path", "SelectRoom/Apple"}},
    });
    const std::string path = testing::TempDir() + "/quest_next_run.json";
    // The temporary stream closes at the end of this statement, so the file is complete before
    // RunQuest reads it.
    std::ofstream(path) << next.dump();
    const std::string trace = RunQuest(path);
    EXPECT_EQ(BarByFrame(trace)[10]["tools"], json::array({"Apple"}));
    json apple = QueryOf(trace, "SelectRoom/Apple");
    EXPECT_EQ(apple.value("found", false), true);
    EXPECT_EQ(apple["active"], false);
}

}  // namespace
