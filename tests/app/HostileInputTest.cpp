// Hostile scenario files and asset folders: each gives a clear message and a non-zero exit, never a
// crash, hang or undefined conversion. Deep and large inputs are generated here, not stored.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "app/Scenario.h"
#include "tests/engine/asset/TestWidget.h"

namespace fs = std::filesystem;

namespace {

const std::string kFixtureAssets = std::string(PP_FIXTURES_DIR) + "/assets";

// Nest(2) gives [[0]]. Repeating the bracket instead of recursing lets the depth reach tens of
// thousands without using up the test's own stack.
std::string Nest(int depth, const std::string& inner = "0") {
    return std::string(static_cast<std::size_t>(depth), '[') + inner + std::string(static_cast<std::size_t>(depth), ']');
}

// Children nested `depth` deep: {"name":"n","children":[{"name":"n","children":[...]}]}.
std::string DeepChildren(int depth) {
    // The opening and closing halves grow together, so they match at any depth. Each step adds an
    // object and an array, and the leaf adds one more object: DeepChildren(14000) is 2 * 14000 + 1
    // = 28001 levels deep.
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
        open += R"({"name":"n","children":[)";
        close += "]}";
    }
    return open + R"({"name":"leaf"})" + close;
}

// Gives each test its own scratch folder, and wraps the scenario runner and the asset validator so
// that a call returns the exit code and hands back the printed text. The members are public
// because the case tables' lambdas reach them through a plain HostileInput reference, and Write is
// const because that reference is const.
class HostileInput : public ::testing::Test {
public:
    void SetUp() override {
        asset_test::RegisterTestWidget();
        // The process id and the test's name keep tests that run at the same time in separate
        // processes out of each other's folders.
        dir_ = fs::temp_directory_path() /
               ("pp_hostile_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids come round again, so a folder left by an interrupted run could carry the
        // same name. Removing a folder that does not exist is no error.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // With an error code the removal reports failure instead of throwing, so a cleanup problem
        // does not fail the test. Symbolic links are removed themselves, not followed, so the
        // looping ones do no harm here.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    void Write(const fs::path& rel, const std::string& text) const {
        // Lets a case name a nested path such as assets/Resources/n.prefab.json without making the
        // folders first.
        fs::create_directories((dir_ / rel).parent_path());
        // The unnamed stream closes at the end of this statement, so the text is on disk before a
        // run reads it.
        std::ofstream(dir_ / rel, std::ios::binary) << text;
    }
    int Run(const std::string& text, std::string& err) const {
        // Replaces the previous case's file, so cases can share one name when run in turn.
        Write("run.json", text);
        std::ostringstream out, errs;
        int rc = app::RunScenario((dir_ / "run.json").string(), out, errs);
        // Only the error text goes back to the caller; the trace in `out` is dropped.
        err = errs.str();
        return rc;
    }
    // The validator writes to a single stream, so both its messages and its problem count are
    // looked for in `out`.
    int Validate(const fs::path& path, std::string& out) const {
        std::ostringstream o;
        int rc = app::ValidateAssets(path.string(), o);
        out = o.str();
        return rc;
    }
    fs::path dir_;
};

// A scenario on the fixture assets' Basic scene with the given members.
std::string OnBasic(const std::string& members) {
    // The comma is added only when there are members; otherwise the object would end in a stray
    // comma and fail as JSON before reaching the scene.
    return R"({"assets": ")" + kFixtureAssets + R"(", "scene": "Basic")" + (members.empty() ? "" : ", " + members) + "}";
}

TEST_F(HostileInput, ScenarioFilesGiveAClearErrorAndExitNonZero) {
    // The text is a function so that a large input is built when its case runs and freed
    // afterwards, instead of all of them being held in the table. The expected code is 2 where the
    // file's contents are refused, 1 where a scene or step fails, and 0 where the failure was
    // expected.
    struct Case {
        const char* name;
        std::function<std::string()> text;
        int rc;
        const char* message;
    };
    // Values sit past a particular limit: 3000000000 is above the 32-bit maximum 2147483647, and
    // 1e39 is above the largest float, about 3.4e38. The huge file is an empty object padded with
    // 17 * 1048576 = 17825792 spaces, valid JSON that only the 16777216-byte cap can refuse.
    const Case cases[] = {
        {"deep step", [] { return R"({"steps": [{"frame": 1, "do": "query", "path": "x", "v": )" + Nest(90000) + "}]}"; }, 2,
         "nested deeper than the 256-level cap"},
        {"deep settings", [] { return R"({"settings": {"prefs": )" + Nest(90000) + "}}"; }, 2, "nested deeper than the 256-level cap"},
        {"huge file", [] { return "{" + std::string(17u << 20, ' ') + "}"; }, 2, "larger than the 16777216-byte cap"},
        {"frames 1e12", [] { return R"({"frames": 1e12})"; }, 2, "\"frames\" 1000000000000 is beyond the 10000000-frame cap"},
        {"frames integer", [] { return R"({"frames": 99999999999})"; }, 2, "beyond the 10000000-frame cap"},
        {"frames fractional", [] { return R"({"frames": 2.5})"; }, 2, "\"frames\" 2.5 is not a whole number"},
        {"seconds 1e20", [] { return R"({"seconds": 1e20})"; }, 2, "\"seconds\" is beyond the 10000000-frame cap"},
        {"step time 1e20", [] { return R"({"steps": [{"time": 1e20, "do": "quit"}]})"; }, 2, "steps[0].time is beyond"},
        {"step frame huge", [] { return R"({"steps": [{"frame": 18446744073709551615, "do": "quit"}]})"; }, 2,
         "steps[0].frame 18446744073709551615 is out of range"},
        {"dt 1e300", [] { return R"({"settings": {"dt": 1e300}})"; }, 2, "settings.dt 1e+300 is out of range"},
        {"seed 1e20", [] { return R"({"settings": {"seed": 1e20}})"; }, 2, "settings.seed 1e+20 is out of range"},
        {"seed fractional", [] { return R"({"settings": {"seed": 0.5}})"; }, 2, "settings.seed 0.5 is not a whole number"},
        {"screen 1e20", [] { return R"({"settings": {"screen": [1e20, 100]}})"; }, 2, "settings.screen[0] 1e+20 is out of range"},
        {"screen fractional", [] { return R"({"settings": {"screen": [100, 10.5]}})"; }, 2, "settings.screen[1] 10.5 is not a whole number"},
        {"screen step", [] { return R"({"steps": [{"frame": 1, "do": "screen", "size": [-5, 10]}]})"; }, 2, "steps[0].size[0] -5 is out of range"},
        {"orientation", [] { return R"({"steps": [{"frame": 1, "do": "screen", "orientation": -2147483648}]})"; }, 2,
         "steps[0].orientation -2147483648 is out of range"},
        {"orientation 1e20", [] { return R"({"steps": [{"frame": 1, "do": "screen", "orientation": 1e20}]})"; }, 2,
         "steps[0].orientation 1e+20 is out of range"},
        {"finger", [] { return R"({"steps": [{"frame": 1, "do": "touch", "finger": 1e20, "screen": [1, 1]}]})"; }, 2,
         "steps[0].finger 1e+20 is out of range"},
        {"finger fractional", [] { return R"({"steps": [{"frame": 1, "do": "touch", "finger": 0.5, "screen": [1, 1]}]})"; }, 2,
         "steps[0].finger 0.5 is not a whole number"},
        {"touch point", [] { return R"({"steps": [{"frame": 1, "do": "touch", "screen": [1e39, 1]}]})"; }, 2,
         "steps[0][0] 1e+39 is out of range"},
        {"world point", [] { return R"({"steps": [{"frame": 1, "do": "touch", "world": [1, -1e39]}]})"; }, 2,
         "steps[0].world[1] -1e+39 is out of range"},
        {"mouse button", [] { return R"({"steps": [{"frame": 1, "do": "mouse", "button": 1e20}]})"; }, 2,
         "steps[0].button 1e+20 is out of range"},
        {"stand-in int", [] { return R"({"settings": {"standins": {"adsLoaded": 1e20}}})"; }, 2,
         "adsLoaded 1e+20 is out of range"},
        {"stand-in fraction", [] { return R"({"settings": {"standins": {"privacyDelayFrames": 2.5}}})"; }, 2,
         "privacyDelayFrames 2.5 is not a whole number"},
        {"stand-in float", [] { return R"({"settings": {"standins": {"adOpenSeconds": 1e39}}})"; }, 2,
         "adOpenSeconds 1e+39 is out of range"},
        {"pref int", [] { return R"({"settings": {"prefs": {"n": 3000000000}}})"; }, 2, "settings.prefs.n 3000000000 is out of range"},
        {"pref float", [] { return R"({"settings": {"prefs": {"f": 1e39}}})"; }, 2, "settings.prefs.f 1e+39 is out of range"},
        {"assets too long", [] { return R"({"assets": ")" + std::string(5000, 'a') + R"("})"; }, 2, "assets folder not found"},
        {"expectError form", [] { return R"({"steps": [{"frame": 1, "do": "quit", "expectError": 1}]})"; }, 2,
         "\"expectError\" must be true or false"},
        {"call no object", [] { return OnBasic(R"("steps": [{"frame": 1, "do": "call", "path": "Nowhere", "method": "Bump"}])"); }, 1,
         "frame 1: call could not run: no object Nowhere"},
        {"call no method", [] { return OnBasic(R"("steps": [{"frame": 1, "do": "call", "path": "Root", "method": "Nope"}])"); }, 1,
         "call could not run: no method Nope on Root"},
        {"set no component", [] {
             // This case and the next two each get one stage further: the object exists but not
             // the component, then the component but not the field, then the field but the value
             // does not fit it.
             return OnBasic(R"("steps": [{"frame": 1, "do": "set", "path": "Root", "type": "Nope", "field": "f", "value": 1}])");
         }, 1, "set could not run: no component Nope at Root"},
        {"set no field", [] {
             return OnBasic(R"("steps": [{"frame": 1, "do": "set", "path": "Root", "type": "TestWidget", "field": "nope", "value": 1}])");
         }, 1, "set could not run: unknown field TestWidget.nope"},
        {"set out of range", [] {
             return OnBasic(R"("steps": [{"frame": 1, "do": "set", "path": "Root", "type": "TestWidget", "field": "count", "value": 1e20}])");
         }, 1, "set could not run: wrong value form for TestWidget.count"},
        {"no scene", [] { return OnBasic(R"("steps": [{"frame": 1, "do": "loadScene", "name": "Nowhere"}])"); }, 1,
         "loadScene could not run: no scene Nowhere"},
        {"scene that does not build", [] { return OnBasic(R"("steps": [{"frame": 1, "do": "loadScene", "name": "Broken"}], "frames": 3)"); },
         1, "scene Broken did not build"},
        {"first scene does not build", [] { return R"({"assets": ")" + kFixtureAssets + R"(", "scene": "Broken"})"; }, 1,
         "scene Broken did not build"},
        {"expected broken scene", [] {
             // The same broken scene as above, now with expectError, which turns the exit code
             // from 1 to 0. An empty message is found in any text, so only the code is really
             // checked.
             return OnBasic(R"("steps": [{"frame": 1, "do": "loadScene", "name": "Broken", "expectError": true}], "frames": 3)");
         }, 0, ""},
        {"expected error", [] {
             return OnBasic(R"("steps": [{"frame": 1, "do": "call", "path": "Nowhere", "method": "Bump", "expectError": true}])");
         }, 0, ""},
    };
    for (const auto& c : cases) {
        std::string err;
        EXPECT_EQ(Run(c.text(), err), c.rc) << c.name << ": " << err;
        EXPECT_NE(err.find(c.message), std::string::npos) << c.name << ": " << err;
        // A refused file must give exactly one line of error. Runs that end with 1 are not held to
        // this.
        if (c.rc == 2) {
            EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << c.name << ": one line";
        }
    }
}

TEST_F(HostileInput, ScenarioAssetsThatLoopOrAreNoFolderAreRefused) {
    // The target is relative to the link's own folder, so the link points at itself and can never
    // be resolved.
    fs::create_symlink("loop", dir_ / "loop");
    std::string err;
    // The relative folder name has to lead to the link beside run.json; the mention of symbolic
    // links below shows that the loop was met, not just a missing folder.
    EXPECT_EQ(Run(R"({"assets": "loop"})", err), 2);
    EXPECT_NE(err.find("assets folder not found"), std::string::npos) << err;
    EXPECT_NE(err.find("symbolic links"), std::string::npos) << err;
}

TEST_F(HostileInput, ValidatorFailsLoudlyOnHostileAssets) {
    struct Case {
        const char* name;
        // Takes the fixture as an argument, so the table's lambdas can write files without
        // capturing the test.
        std::function<void(const HostileInput&)> make;  // writes under <dir>/assets
        int rc;
        const char* message;
    };
    // Wraps root objects in an otherwise valid scene, so the nesting is the only thing wrong with
    // it.
    auto scene = [](const std::string& roots) { return R"({"name": "S", "roots": [)" + roots + "]}"; };
    const Case cases[] = {
        {"deep children", [](const HostileInput& t) { t.Write("assets/Resources/deep.prefab.json", DeepChildren(14000)); }, 1,
         "deep.prefab.json: nested deeper than the 256-level cap"},
        {"deep scene", [&](const HostileInput& t) { t.Write("assets/Scenes/deep.scene.json", scene(DeepChildren(14000))); }, 1,
         "deep.scene.json: nested deeper than the 256-level cap"},
        {"deep wrong-form field", [](const HostileInput& t) {
             // The four levels around the value and its own 250 make 254, just under the 256 cap.
             // The file therefore parses, and the fault is found at the field, where the message
             // quotes the start of the value.
             t.Write("assets/Resources/f.prefab.json",
                     R"({"components": [{"type": "TestWidget", "f": {"count": )" + Nest(250) + "}}]}");
         }, 1, "field TestWidget.count has the wrong form: [[[[[[[["},
        {"deep id", [](const HostileInput& t) {
             // At 251 levels the id also stays under the cap. The expected complaint is about the
             // reference, since nothing in the file has the id x.
             t.Write("assets/Resources/id.prefab.json",
                     R"({"id": )" + Nest(250) + R"(, "components": [{"type": "TestWidget", "f": {"buddy": {"ref": "x"}}}]})");
         }, 1, "unresolved reference x"},
        {"int field 1e20", [](const HostileInput& t) {
             t.Write("assets/Resources/n.prefab.json", R"({"components": [{"type": "TestWidget", "f": {"count": 1e20}}]})");
         }, 1, "field TestWidget.count has the wrong form: 1e+20 is out of range"},
        {"float field 1e39", [](const HostileInput& t) {
             t.Write("assets/Resources/n.prefab.json", R"({"components": [{"type": "TestWidget", "f": {"offset": [1e39, 0]}}]})");
         }, 1, "field TestWidget.offset has the wrong form"},
        {"enum field", [](const HostileInput& t) {
             t.Write("assets/Resources/n.prefab.json", R"({"components": [{"type": "TestWidget", "f": {"mode": 1e20}}]})");
         }, 1, "field TestWidget.mode has the wrong form: 1e+20 is out of range"},
        {"template fan-out", [](const HostileInput& t) {
             t.Write("assets/Resources/t0.prefab.json", R"({"name": "leaf"})");
             // Each template places the one before it twice, so t1 builds 3 objects, t2 builds 7
             // and t20 would build 2^21 - 1 = 2097151. The 100000 cap is already passed at t16
             // with 131071, although the files themselves are tiny.
             for (int i = 1; i <= 20; ++i) {
                 std::string child = R"({"template": "t)" + std::to_string(i - 1) + R"("})";
                 t.Write("assets/Resources/t" + std::to_string(i) + ".prefab.json",
                         R"({"children": [)" + child + "," + child + "]}");
             }
         }, 1, "builds more than the 100000-object cap"},
        {"template cycle", [](const HostileInput& t) {
             // Neither file names itself, so the cycle shows only when one template is followed
             // into the other.
             t.Write("assets/Resources/a.prefab.json", R"({"children": [{"template": "b"}]})");
             t.Write("assets/Resources/b.prefab.json", R"({"children": [{"template": "a"}]})");
         }, 1, "template b did not load"},
        {"template places itself", [](const HostileInput& t) {
             t.Write("assets/Resources/a.prefab.json", R"({"children": [{"template": "a"}]})");
         }, 1, "template a did not load"},
        {"looping link", [](const HostileInput& t) {
             t.Write("assets/Scenes/ok.scene.json", R"({"name": "ok", "roots": []})");
             // The link is named as its own target. It lies beside a valid scene, so the failure
             // comes from the link alone.
             fs::create_symlink("x.scene.json", t.dir_ / "assets/Scenes/x.scene.json");
         }, 1, "x.scene.json: cannot be read (Too many levels of symbolic links)"},
        {"over the size cap", [](const HostileInput& t) {
             // 64 * 1048576 is exactly the 67108864-byte cap, so the padding alone exceeds it by
             // one. Trailing spaces are valid JSON, which leaves the size as the only reason to
             // refuse.
             t.Write("assets/Scenes/big.scene.json", R"({"name": "big", "roots": []})" + std::string((64u << 20) + 1, ' '));
         }, 1, "big.scene.json: larger than the 67108864-byte cap"},
    };
    for (const auto& c : cases) {
        // Clears the previous case's files, which could otherwise supply the message or the
        // failure this case is looking for. Only Scenes is made again; Write adds Resources when a
        // case needs it.
        fs::remove_all(dir_ / "assets");
        fs::create_directories(dir_ / "assets/Scenes");
        c.make(*this);
        std::string out;
        EXPECT_EQ(Validate(dir_ / "assets", out), c.rc) << c.name << ": " << out;
        EXPECT_NE(out.find(c.message), std::string::npos) << c.name << ": " << out;
        // The leading space matters: without it a report of 10 problems would match as 0 problems.
        EXPECT_EQ(out.find(" 0 problems"), std::string::npos) << c.name;
    }
}

// A path that cannot be an assets folder gives 2, unlike the 1 given for a folder whose contents
// have problems.
TEST_F(HostileInput, ValidatorRefusesAPathThatIsNoAssetsFolder) {
    Write("plain.txt", "x");
    // Exists but holds neither Scenes nor Resources, so it gets past the folder check and fails on
    // its layout.
    fs::create_directories(dir_ / "empty");
    struct Case {
        fs::path path;
        const char* message;
    };
    // The last path has a 5000-character name, longer than common file systems allow, so looking
    // it up can fail in itself. Only the start of the message is compared there, leaving the
    // reason open.
    const Case cases[] = {
        {dir_ / "missing", "not an assets folder (not a folder)"},
        {dir_ / "plain.txt", "not an assets folder (not a folder)"},
        {dir_ / "empty", "not an assets folder (it has no Scenes or Resources folder)"},
        {dir_ / std::string(5000, 'a'), "not an assets folder"},
    };
    for (const auto& c : cases) {
        std::string out;
        EXPECT_EQ(Validate(c.path, out), 2) << c.path;
        EXPECT_NE(out.find(c.message), std::string::npos) << out;
    }
}

}  // namespace
