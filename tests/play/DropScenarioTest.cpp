/*
 * Runs a bundled scenario file from start to finish and judges it by its text output alone. The
 * output holds one JSON record per line; the query records are indexed by path and compared with a
 * table of expected parents and resting places.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Scenario.h"
#include "play/Registration.h"

using nlohmann::json;

namespace {

// One expected result; y is compared twice, as height and as depth.
struct Rest {
    const char* path;
    const char* parent;
    float x, y;
};

TEST(DropScenarioTest, TheBundledHubTakesEachKindOfDrop) {
    RegisterPlayCore();
    std::ostringstream out, err;
    ASSERT_EQ(app::RunScenario(std::string(PP_ASSETS_DIR) + "/scenarios/drops.json", out, err), 0) << err.str();
    std::map<std::string, json> found;
    std::istringstream lines(out.str());
    // Each line has to be valid JSON, as parse throws otherwise, and a path queried twice keeps
    // its later record.
    for (std::string line; std::getline(lines, line);)
        if (json l = json::parse(line); l["kind"] == "query") found[l["path"]] = l;
    const Rest rests[] = {
        {"SelectRoom/Shelf/ToyShelf", "SelectRoom/Shelf", -6, 0.2f},
        {"SelectRoom/Chair/ToyChair", "SelectRoom/Chair", -2, -2.4f},
        {"SelectRoom/Rock/ToyRock", "SelectRoom/Rock", 2.5f, -3.05f},
        {"SelectRoom/TrashCan/ToyTrash", "SelectRoom/TrashCan", 6, -3},
        {"SelectRoom/ToyGround", "SelectRoom", 8, -4},
    };
    for (const Rest& r : rests) {
        SCOPED_TRACE(r.path);
        ASSERT_TRUE(found.count(r.path));
        const json& q = found[r.path];
        ASSERT_EQ(q["found"], true);
        EXPECT_EQ(q["parent"], r.parent);
        EXPECT_NEAR(q["position"][0].get<float>(), r.x, 1e-3);
        EXPECT_NEAR(q["position"][1].get<float>(), r.y, 1e-3);
        // Depth follows the resting height.
        EXPECT_NEAR(q["position"][2].get<float>(), r.y, 1e-3);
    }
}

}  // namespace
