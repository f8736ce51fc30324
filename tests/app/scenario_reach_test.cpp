// Scenarios of the steps, settings and query forms that reach into the game,
// run on the bundled world. Every expected line holds a value that only the
// step under test produces.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Scenario.h"

using nlohmann::json;

namespace {

const std::string kReach = std::string(PP_FIXTURES_DIR) + "/scenarios/reach/";

// The trace is one JSON object per line. parse throws on anything else, so a stray line of output
// fails the test.
std::vector<json> RunLines(const std::string& file) {
    std::ostringstream out, err;
    EXPECT_EQ(app::RunScenario(kReach + file, out, err), 0) << err.str();
    std::vector<json> lines;
    std::istringstream in(out.str());
    std::string line;
    while (std::getline(in, line)) lines.push_back(json::parse(line));
    return lines;
}

// Every key of `want` is in `have` with the same value; objects compare by their keys alone.
bool Matches(const json& have, const json& want) {
    // Anything but an object, lists included, must be equal as a whole. A wanted "channels" list
    // therefore needs the same length and, in each element, exactly the same keys, while the
    // "fields" object around it may hold more than was asked for. Numbers compare by value, so 1
    // equals 1.0.
    if (!want.is_object()) return have == want;
    if (!have.is_object()) return false;
    // contains comes first because have is const, and operator[] on a const object needs the key
    // to exist.
    for (auto& [k, v] : want.items())
        if (!have.contains(k) || !Matches(have[k], v)) return false;
    return true;
}

// One scenario file, which also gives the test its name, and the partial trace lines expected from
// it.
struct Case {
    const char* file;
    std::vector<const char*> lines;  // each must match some line of the trace
};

// GoogleTest finds this overload by argument type and uses it to show the parameter. Without it a
// failure would print the struct as raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.file; }

class ReachScenario : public ::testing::TestWithParam<Case> {};

// Each expected line is sought in the whole trace on its own, so the order of the list proves
// nothing about the order of events, and one trace line may satisfy several entries. Order in time
// is checked only through the "frame" values, and an entry without one matches at any frame.
TEST_P(ReachScenario, TraceShowsWhatTheStepDid) {
    const Case& c = GetParam();
    std::vector<json> lines = RunLines(c.file);
    for (const char* text : c.lines) {
        json want = json::parse(text);
        bool found = false;
        for (const auto& l : lines) found = found || Matches(l, want);
        EXPECT_TRUE(found) << c.file << " lacks " << text;
    }
}

// The raw strings use the delimiter j because object names such as UISmoke(Clone) put a closing
// bracket right before a quote, which would end a plain raw string early. Give a frame wherever
// the moment matters: in call_switch.json the hub is the last scene at frame 40 and the next one
// at frame 79, and only the frame keeps these two answers apart. Leave out keys that are not the
// point of the case, since a key that is named must match.
const Case kCases[] = {
    {"call_singleton.json",
     {R"j({"frame": 2, "kind": "sound", "op": "play", "clip": "click2"})j",
      R"j({"frame": 2, "kind": "call", "type": "AudioManager", "method": "PlaySound", "result": "Singleton of AudioManager/MyAudioSource"})j",
      R"j({"frame": 3, "kind": "volume", "channel": "sound", "volume": 0.25})j",
      R"j({"frame": 3, "kind": "volume", "channel": "music", "volume": 0.5})j",
      R"j({"frame": 4, "kind": "music", "op": "PlayMusic", "clip": "Dungeon_Bg", "loop": false})j",
      R"j({"frame": 4, "kind": "music", "op": "fade", "to": 0.0})j",
      R"j({"kind": "sound", "op": "freed", "object": "Singleton of AudioManager/MyAudioSource"})j",
      R"j({"frame": 11, "kind": "query", "type": "AudioManager",
          "fields": {"soundVolume": 0.25, "musicClip": "Dungeon_Bg",
                     "channels": [{"object": "Singleton of AudioManager/MyAudioSource", "audioname": "none", "free": true}]}})j"}},
    {"call_objects.json",
     {R"j({"frame": 2, "kind": "call", "method": "CreateObject", "result": "SelectRoom/UISmoke(Clone)"})j",
      R"j({"frame": 3, "kind": "query", "path": "SelectRoom/UISmoke(Clone)", "position": [1.0, 2.0, 0.0], "active": true})j",
      R"j({"frame": 5, "kind": "query", "fields": {"cache": {"UISmoke": ["SelectRoom/UISmoke(Clone)"]}}})j",
      R"j({"frame": 5, "kind": "query", "path": "SelectRoom/UISmoke(Clone)", "active": false})j",
      R"j({"frame": 11, "kind": "query", "path": "SelectRoom/Left", "active": false, "scale": [0.0, 0.0, 0.0]})j"}},
    {"call_events.json",
     {R"j({"frame": 10, "kind": "event", "name": "LoadSceneDone", "arg": "Dungeon"})j",
      R"j({"frame": 10, "kind": "music", "op": "PlayMusic", "clip": "Dungeon_Bg"})j",
      R"j({"frame": 11, "kind": "event", "name": "winFood"})j",
      R"j({"frame": 11, "kind": "event", "name": "UpdateShow_ToyCollInScene", "arg": "Crown"})j"}},
    {"call_switch.json",
     {R"j({"kind": "location", "op": "off", "name": "SelectRoom"})j",
      R"j({"kind": "location", "op": "on", "name": "Dungeon"})j",
      R"j({"frame": 40, "kind": "query", "type": "DontDestory",
          "fields": {"lastSceneName": "SelectRoom", "nextSceneName": "Dungeon", "sceneNameLayer": ["SelectRoom"],
                     "sceneCamPos": {"SelectRoom": 0.0}}})j",
      R"j({"frame": 40, "kind": "query", "type": "MyGlobal", "fields": {"ActiveScene_Enum": "Dungeon"}})j",
      R"j({"kind": "animEvent", "runtime": "skeleton", "event": "complete", "object": "Loading/loading", "name": "loading1"})j",
      R"j({"kind": "location", "op": "on", "name": "SelectRoom"})j",
      // The loading panel's puff after its first animation.
      R"j({"frame": 50, "path": "Loading/Smoke_UI(Clone)", "found": true, "active": true})j",
      R"j({"frame": 79, "kind": "query", "path": "Singleton of DontDestory",
          "fields": {"lastSceneName": "Dungeon", "nextSceneName": "SelectRoom", "sceneNameLayer": []}})j",
      R"j({"frame": 79, "kind": "query", "path": "MyGlobal", "fields": {"ActiveScene_Enum": "SelectRoom"}})j"}},
    {"save_record.json",
     {R"j({"frame": 2, "kind": "pref", "key": "data"})j",
      R"j({"frame": 3, "kind": "query", "type": "SaveReadInfo",
          "fields": {"DataInfo": {"OpenGameTimes": 7, "PlayCount": 3, "watchedOPAnim": true}}})j"}},
    {"transform.json",
     {R"j({"frame": 2, "path": "SelectRoom/Left", "position": [3.0, 4.0, 5.0], "scale": [2.0, 2.0, 1.0]})j",
      R"j({"frame": 2, "path": "SelectRoom/Right", "localPosition": [-6.0, 1.0, 0.0], "euler": [-0.0, 0.0, 90.0]})j"}},
    {"active_enabled.json",
     {R"j({"frame": 2, "path": "Dungeon", "active": true})j",
      R"j({"frame": 2, "path": "SelectRoom/CamPath", "active": false})j",
      R"j({"frame": 2, "path": "Main Camera", "enabled": false})j"}},
    {"scene_load.json",
     {R"j({"frame": 40, "path": "Canvas/AsyncLoading", "fields": {"progress": 0.35, "targetProgress": 35}})j",
      R"j({"frame": 40, "path": "MyGlobal", "found": false})j",
      R"j({"frame": 131, "kind": "scene", "op": "load", "name": "Main"})j",
      R"j({"frame": 199, "path": "MyGlobal", "found": true})j"}},
    {"resource_load.json",
     {R"j({"frame": 45, "kind": "query", "fields": {"ActiveScene_Enum": "SelectRoom"}})j",
      R"j({"frame": 53, "kind": "location", "op": "on", "name": "CookFood"})j",
      R"j({"frame": 59, "kind": "query", "fields": {"ActiveScene_Enum": "CookFood"}})j"}},
};

// Parameter names may hold only letters, digits and underscores and must be unique. The part
// before the first dot is kept without its underscores, so call_singleton.json becomes
// callsingleton. Two files that differ only in such dropped characters would clash. The cast is
// needed because isalnum is undefined for negative char values.
INSTANTIATE_TEST_SUITE_P(Bundled, ReachScenario, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name = info.param.file;
    std::string out;
    for (char ch : name.substr(0, name.find('.')))
        if (std::isalnum(static_cast<unsigned char>(ch))) out += ch;
    return out;
});

// Each test writes its own file: CTest runs tests side by side.
std::string RunText(const std::string& text, int* rc, std::string* err) {
    // current_test_info() is null when no test is running, so this may be called only from inside
    // a test. The cases of one test share the file, each write replacing the one before.
    std::string path = testing::TempDir() + "/" + testing::UnitTest::GetInstance()->current_test_info()->name() + ".json";
    // The unnamed stream is flushed and closed at the end of the statement, before the runner
    // opens the file.
    std::ofstream(path) << text;
    std::ostringstream out, errs;
    *rc = app::RunScenario(path, out, errs);
    *err = errs.str();
    return out.str();
}

// Covers input that is refused with code 2, as opposed to steps that are well formed but fail
// while running, which give 1 in the next test. Each text holds a single mistake, so the message
// can be tied to it. A required key that is absent is reported like one of the wrong kind: the
// "enabled" step without a type gets "must be a string".
TEST(ReachSteps, MalformedStepsAndSettingsExitWithTwoAndNameTheProblem) {
    const struct {
        const char* text;
        const char* problem;
    } cases[] = {
        {R"({"steps": [{"frame": 1, "do": "call", "method": "PlaySound"}]})", "needs \"path\" or a singleton \"type\""},
        {R"({"steps": [{"frame": 1, "do": "call", "type": "AudioManager", "method": "PlaySound", "args": "click1"}]})",
         "\"args\" must be a list"},
        {R"({"steps": [{"frame": 1, "do": "query"}]})", "a query needs"},
        {R"({"steps": [{"frame": 1, "do": "transform", "path": "A"}]})", "needs position, localPosition"},
        {R"({"steps": [{"frame": 1, "do": "transform", "path": "A", "scale": [1]}]})", "\"scale\" must be [x, y] or [x, y, z]"},
        {R"({"steps": [{"frame": 1, "do": "active", "path": "A", "value": 1}]})", "\"value\" must be true or false"},
        {R"({"steps": [{"frame": 1, "do": "enabled", "path": "A", "value": true}]})", "\"type\" must be a string"},
        {R"({"settings": {"sceneLoad": {"Main": {"progress": [0.95]}}}})", "below 0.9"},
        {R"({"settings": {"sceneLoad": {"Main": {"holdFrames": 3}}}})", "holdFrames needs a progress list"},
        {R"({"settings": {"sceneLoad": {"Main": {"frame": 3}}}})", "unknown key \"frame\""},
        {R"({"settings": {"resourceLoadFrames": 0}})", "resourceLoadFrames must be a whole number"},
    };
    for (const auto& c : cases) {
        // Starts at a value that no check expects, so a result can only come from the run.
        int rc = -1;
        std::string err;
        RunText(c.text, &rc, &err);
        EXPECT_EQ(rc, 2) << c.text;
        EXPECT_NE(err.find(c.problem), std::string::npos) << c.text << " -> " << err;
    }
}

// These steps are well formed and fail only when carried out: the type, method, object or
// component does not exist, or the arguments do not fit. A wrong argument count and an unknown
// method have separate messages, and arguments are numbered from 1.
TEST(ReachSteps, CallsThatCannotRunLogOneLineAndTheRunGoesOn) {
    const struct {
        const char* step;
        const char* log;
    } cases[] = {
        {R"({"frame": 1, "do": "call", "type": "AudioManager", "method": "PlaySound", "args": ["noSuchSound"]})",
         "AudioManager.PlaySound: argument 1 \"noSuchSound\" has the wrong form"},
        {R"({"frame": 1, "do": "call", "type": "AudioManager", "method": "PlaySound", "args": [1, 2, 3, 4, 5]})",
         "no operation PlaySound takes 5 arguments"},
        {R"({"frame": 1, "do": "call", "type": "AudioManager", "method": "Fly"})", "no method AudioManager.Fly"},
        {R"({"frame": 1, "do": "call", "type": "NoSuchType", "method": "Fly"})", "no singleton NoSuchType"},
        {R"({"frame": 1, "do": "call", "type": "GameObjectPool", "method": "MyDestory", "args": ["Nowhere"]})",
         "argument 1 \"Nowhere\": no object Nowhere"},
        {R"({"frame": 1, "do": "transform", "path": "Nowhere", "position": [1, 2]})", "scenario: no object Nowhere"},
        {R"({"frame": 1, "do": "enabled", "path": "MyGlobal", "type": "Camera", "value": false})",
         "scenario: no component Camera at MyGlobal"},
    };
    for (const auto& c : cases) {
        int rc = -1;
        std::string err;
        // Wraps the single step in a complete scenario. The step is due at frame 1 of 2, which
        // leaves a frame to run after the failure.
        std::string out = RunText(std::string(R"({"scene": "Main", "frames": 2, "steps": [)") + c.step + "]}", &rc, &err);
        EXPECT_EQ(rc, 1) << err;  // the run goes on, then fails
        bool logged = false;
        std::istringstream in(out);
        std::string line;
        while (std::getline(in, line)) {
            json l = json::parse(line);
            // The kind is tested first so that "level" and "text" are read only from log lines. On
            // other lines the missing text would be null, and get would throw.
            logged = logged || (l["kind"] == "log" && l["level"] == "error" &&
                                l["text"].get<std::string>().find(c.log) != std::string::npos);
        }
        EXPECT_TRUE(logged) << c.step;
    }
}

}  // namespace
