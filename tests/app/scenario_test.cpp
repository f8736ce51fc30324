/*
 * Tests the scenario runner and the asset validator from outside, through their return codes, the
 * trace or report they write and, for the snapshot option, the file left on disk. The helpers run
 * a scenario into strings and split the trace into one JSON value per line. In these tests 0 means
 * a completed run, 1 a validation with findings and 2 a scenario file that was refused.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/Scenario.h"
#include "engine/log/Log.h"
#include "tests/engine/asset/TestWidget.h"

namespace {

// Registers the widget type before each run, so registering must tolerate being repeated in one
// process. The error text is handed over only when the caller passes a place for it.
std::string RunFile(const std::string& file, int* rc, std::string* err = nullptr) {
    asset_test::RegisterTestWidget();
    std::ostringstream out, errs;
    *rc = app::RunScenario(file, out, errs);
    if (err) *err = errs.str();
    return out.str();
}

std::vector<nlohmann::json> Lines(const std::string& text) {
    std::vector<nlohmann::json> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) out.push_back(nlohmann::json::parse(line));
    return out;
}

const std::string kFixtures = PP_FIXTURES_DIR;

}  // namespace

TEST(ScenarioRunner, ReplaysStepsAndQueriesDeterministically) {
    int rc = -1;
    std::string first = RunFile(kFixtures + "/scenarios/widgets.json", &rc);
    ASSERT_EQ(rc, 0);
    // The second run shares the process with the first, so state left over from one run, or a
    // value taken from the real clock, would show up as a difference.
    std::string second = RunFile(kFixtures + "/scenarios/widgets.json", &rc);
    EXPECT_EQ(first, second);
    auto lines = Lines(first);
    std::vector<nlohmann::json> queries;
    bool methodError = false;
    for (auto& l : lines) {
        ASSERT_TRUE(l.contains("frame") && l.contains("time") && l.contains("kind"));
        if (l["kind"] == "query") queries.push_back(l);
        // Assigned rather than accumulated, so the last matching error decides: a repeat on a
        // later frame would turn the result false again.
        if (l["kind"] == "log" && l["level"] == "error" && l["text"].get<std::string>().find("NoSuchMethod") != std::string::npos)
            methodError = l["frame"] == 2;
    }
    ASSERT_EQ(queries.size(), 3u);
    EXPECT_EQ(queries[0]["frame"], 2);
    EXPECT_EQ(queries[0]["fields"]["count"], 12);
    EXPECT_EQ(queries[0]["fields"]["mode"], "Second");
    EXPECT_EQ(queries[0]["fields"]["buddy"], "Root/Child");
    EXPECT_EQ(queries[0]["euler"][2], 345.0);
    EXPECT_EQ(queries[1]["fields"]["count"], 1);
    EXPECT_EQ(queries[2]["found"], false);
    EXPECT_TRUE(methodError) << "a time step lands on the frame whose end reaches it";
}

TEST(ScenarioRunner, MalformedFilesExitWithTwoAndNameTheProblem) {
    struct Case {
        const char* text;
        const char* problem;
    } cases[] = {
        {"not json", "not a JSON object"},
        {R"({"steps": [{"do": "fly", "frame": 1}]})", "unknown step \"fly\""},
        {R"({"steps": [{"do": "query"}]})", "needs \"frame\" or \"time\""},
        {R"({"steps": [{"do": "touch", "frame": 1, "screen": [1]}]})", "a point is [x, y]"},
        {R"({"settings": {"dt": 5}})", "settings.dt"},
        {R"({"settings": {"standins": {"adsLoded": 1}}})", "unknown stand-in setting \"adsLoded\""},
        {R"({"assets": "no/such/dir"})", "assets folder not found"},
    };
    // The cases share this file, and opening it for writing drops the previous text.
    std::string path = testing::TempDir() + "/bad_scenario.json";
    for (const auto& c : cases) {
        std::ofstream(path) << c.text;
        int rc = -1;
        std::string err;
        RunFile(path, &rc, &err);
        EXPECT_EQ(rc, 2) << c.text;
        // The message must name the file as well as the problem.
        EXPECT_NE(err.find(path), std::string::npos) << err;
        EXPECT_NE(err.find(c.problem), std::string::npos) << err;
    }
}

TEST(ScenarioRunner, BundledBootExampleRuns) {
    int rc = -1;
    std::string out = RunFile(std::string(PP_ASSETS_DIR) + "/scenarios/boot.json", &rc);
    EXPECT_EQ(rc, 0);
    // Compares raw text, so it also depends on the order of the keys and on there being no spaces
    // between them.
    EXPECT_NE(out.find(R"("kind":"scene","op":"load","name":"Main")"), std::string::npos);
}

TEST(AssetValidator, ReportsUnknownTypesFieldsAndReferences) {
    asset_test::RegisterTestWidget();
    std::ostringstream out;
    // One pass must report all the problems below, so neither the malformed scene nor an unknown
    // type may end the validation early.
    int rc = app::ValidateAssets(kFixtures + "/assets", out);
    EXPECT_EQ(rc, 1);
    std::string text = out.str();
    EXPECT_NE(text.find("unknown component type NoSuchType"), std::string::npos) << text;
    EXPECT_NE(text.find("unknown field TestWidget.nosuch"), std::string::npos);
    EXPECT_NE(text.find("unresolved reference 404"), std::string::npos);
    EXPECT_NE(text.find("Broken.scene.json: malformed JSON"), std::string::npos);
    EXPECT_NE(text.find("unknown node key \"colour\""), std::string::npos);
}

TEST(ScenarioRunner, SnapshotOptionWritesThePictureOnce) {
    asset_test::RegisterTestWidget();
    std::string png = testing::TempDir() + "/boot_snapshot.png";
    // A picture left by an earlier run would satisfy the signature check even if this run wrote
    // nothing.
    std::remove(png.c_str());
    app::ScenarioOptions options;
    options.snapshotPath = png;
    options.snapshotAt = 0.1;
    std::ostringstream out, errs;
    ASSERT_EQ(app::RunScenario(std::string(PP_ASSETS_DIR) + "/scenarios/boot.json", out, errs, options), 0);
    int snapshots = 0;
    for (auto& l : Lines(out.str()))
        if (l["kind"] == "snapshot") {
            ++snapshots;
            EXPECT_EQ(l["written"], true);
            // With frames of 1/60 s, 0.1 s is reached at 6 x 1/60.
            EXPECT_EQ(l["frame"], 6);
        }
    EXPECT_EQ(snapshots, 1);
    std::ifstream f(png, std::ios::binary);
    // Zeroed so that a missing or short file compares unequal. A PNG file starts with one non-text
    // byte followed by the letters PNG, hence the offset of 1.
    char sig[8] = {};
    f.read(sig, 8);
    EXPECT_EQ(std::string(sig + 1, 3), "PNG");
}
