// A scenario that fetches a feed and icons through the scripted transport:
// answers arrive after their frames, in order, and every run traces the same.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Scenario.h"

namespace {

// Reads the trace as one JSON value per line; a line that doesn't parse, a blank one included,
// throws and fails the test. Matches keep their trace order, which the row-by-row comparison below
// depends on.
std::vector<nlohmann::json> OfKind(const std::string& text, const char* kind) {
    std::vector<nlohmann::json> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        auto j = nlohmann::json::parse(line);
        if (j["kind"] == kind) out.push_back(j);
    }
    return out;
}

// Both runs use the same file and are compared as whole strings, so a value that differs between
// runs fails here even if the table below never looks at it.
TEST(HttpScenario, ScriptedFetchesAnswerAfterTheirFramesAndTraceTheSameEveryRun) {
    const std::string file = std::string(PP_FIXTURES_DIR) + "/scenarios/http_fetch.json";
    std::ostringstream first, second, err;
    ASSERT_EQ(app::RunScenario(file, first, err), 0) << err.str();
    ASSERT_EQ(app::RunScenario(file, second, err), 0) << err.str();
    EXPECT_EQ(first.str(), second.str());

    // Rows stand in trace order, including the three that share frame 6. Status and error are
    // separate: page.png answers 200 and still carries an error, while status 0 goes with the
    // refused host and the unscripted URL.
    struct Expected {
        long long frame;
        const char* url;
        int status;
        const char* error;  // a fragment; empty for success
    } expected[] = {
        {4, "https://feed.example.org/apps.json", 200, ""},
        {5, "https://cdn.example.org/gone.png", 404, "HTTP/1.1 404 Not Found"},
        {6, "https://cdn.example.org/a.png", 200, ""},
        {6, "https://cdn.example.org/page.png", 200, "not a picture"},
        {6, "https://tracker.example.net/a.png", 0, "host not allowed: tracker.example.net"},
        {7, "https://feed.example.org/unscripted.json", 0, "no scripted route"},
    };
    auto lines = OfKind(first.str(), "http");
    // This has to stop the test on a mismatch, since the loop indexes the table by trace line.
    ASSERT_EQ(lines.size(), std::size(expected)) << first.str();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(expected[i].url);
        EXPECT_EQ(lines[i]["frame"], expected[i].frame);
        EXPECT_EQ(lines[i]["method"], "GET");
        EXPECT_EQ(lines[i]["url"], expected[i].url);
        EXPECT_EQ(lines[i]["status"], expected[i].status);
        std::string error = lines[i]["error"];
        // An expected error also demands zero bytes, whatever the status: page.png has 200 and
        // bytes 0, a.png has 200 and bytes above 0.
        if (*expected[i].error) {
            EXPECT_NE(error.find(expected[i].error), std::string::npos) << error;
            EXPECT_EQ(lines[i]["bytes"], 0);
        } else {
            EXPECT_EQ(error, "");
            EXPECT_GT(lines[i]["bytes"].get<int>(), 0);
        }
    }
}

TEST(HttpScenario, MalformedHttpSettingsExitWithStatusTwo) {
    const char* bad[] = {
        R"({"settings": {"http": []}})",
        R"({"settings": {"http": {"https://a.example/x": {"status": 42}}}})",
        R"({"settings": {"http": {"https://a.example/x": {"frames": 0}}}})",
        R"({"settings": {"http": {"https://a.example/x": {"body": "a", "file": "b"}}}})",
        R"({"settings": {"http": {"https://a.example/x": {"delay": 3}}}})",
        R"({"settings": {"httpAllowedHosts": "a.example"}})",
        R"({"steps": [{"frame": 1, "do": "fetch"}]})",
        R"({"steps": [{"frame": 1, "do": "fetch", "url": "https://a.example/x", "as": "json"}]})",
    };
    // Each text overwrites the same file, and the error output must contain its name as well as
    // the status being 2.
    const std::string path = ::testing::TempDir() + "http_bad.json";
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        {
            // The inner scope closes the stream, so the text is on disk before RunScenario opens
            // the path.
            std::ofstream f(path);
            f << text;
        }
        std::ostringstream out, err;
        EXPECT_EQ(app::RunScenario(path, out, err), 2);
        EXPECT_NE(err.str().find("http_bad.json"), std::string::npos) << err.str();
    }
}

}  // namespace
