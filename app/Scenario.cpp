/*
 * Replays a JSON scenario on a headless engine, and checks asset folders by building what they
 * hold. A run first checks and sorts its steps, then resets process-wide state such as the trace,
 * preferences and app info, creates the engine and applies the settings. In each frame, input
 * steps fill the InputFeed before Engine::Step and the other steps act after it. Bad scenario data
 * is thrown as Malformed and ends in status 2, while a step that cannot run is logged, collected
 * and reported after the trace with status 1.
 */
#include "app/Scenario.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <map>
#include <optional>
#include <tuple>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/Registration.h"
#include "app/ScenarioHttp.h"
#include "app/ScenarioSteps.h"
#include "frame/DontDestory.h"
#include "engine/asset/Resources.h"
#include "engine/asset/SceneReader.h"
#include "engine/camera/Camera.h"
#include "engine/render/Render.h"
#include "engine/core/Core.h"
#include "engine/data/Data.h"
#include "engine/data/JsonNumber.h"
#include "engine/data/JsonRead.h"
#include "engine/input/Input.h"
#include "engine/standin/sdk/SdkFakes.h"
#include "engine/time/WallClock.h"
#include "engine/ui/ImmediateGui.h"
#include "services/StandIns.h"

namespace fs = std::filesystem;
using nlohmann::json;
using nlohmann::ordered_json;

namespace app {

namespace {

// Thrown for scenario data that breaks a rule; RunScenario prints the text after the file name and
// returns 2. It does not derive from std::exception, so a handler for that type would miss it.
struct Malformed {
    std::string what;
};

// Caps on what one scenario file may ask for.
constexpr std::size_t kMaxScenarioBytes = 16u << 20;
// Limits both the run length and the frame a step may name. At the default 1/60 s step this is
// about 46 hours of game time.
constexpr long long kMaxRunFrames = 10'000'000;
constexpr int kMaxScreenPixels = 16384;
constexpr int kMaxFingerId = 1023;

// A number of a scenario field, range-checked before conversion.
template <class T>
T Number(const json& j, const std::string& where, T lo = std::numeric_limits<T>::lowest(), T hi = std::numeric_limits<T>::max()) {
    T out{};
    engine::NumberError e = engine::JsonToNumber(j, out, lo, hi);
    if (e != engine::NumberError::None) throw Malformed{where + " " + engine::DescribeNumberError(e, j)};
    return out;
}

// A member read as a number, or `fallback` when absent.
template <class T>
T NumberOr(const json& j, const char* key, T fallback, const std::string& where, T lo = std::numeric_limits<T>::lowest(),
           T hi = std::numeric_limits<T>::max()) {
    // Only a missing key gives the fallback, which is not range-checked. A member that is present
    // goes through Number, even if it is null.
    auto it = j.find(key);
    return it == j.end() ? fallback : Number<T>(*it, where + "." + key, lo, hi);
}

// The frame a time in seconds falls on, capped like the run length.
long long FrameAt(double seconds, float dt, const std::string& where) {
    // Rounds up, so the frame ends at or after the time asked for. The 1e-6 absorbs float error in
    // dt: 0.02 is stored as about 0.01999999955, so 0.1 s divides to 5.0000001, which must give
    // frame 5 and not 6.
    double frame = std::ceil(seconds / dt - 1e-6);
    // Written as a negation so that NaN, for which each comparison is false, is refused too. The
    // check has to come before the cast, which is undefined for values a long long cannot hold.
    if (!(frame <= static_cast<double>(kMaxRunFrames)))
        throw Malformed{where + " is beyond the " + std::to_string(kMaxRunFrames) + "-frame cap"};
    // A negative time falls on frame 0, before the first engine step.
    return frame < 0 ? 0 : static_cast<long long>(frame);
}

// CheckStep refuses a name that is not listed here. A new step also needs a branch in RunStep or,
// for input, in IsInputStep and ApplyInput; RunStep treats a name it has no branch for as a
// success that did nothing.
const char* kKnownSteps[] = {"touch", "mouse",    "call",      "set",    "query",  "loadScene", "quit",
                             "snapshot", "transform", "active", "enabled", "screen", "gui", "fetch"};

// One checked step. The frame is already worked out from "frame" or "time" and is never negative;
// spec is the step's whole JSON object. Handlers index it as const json, where a missing key is
// undefined behaviour, so a key they need must be demanded by CheckStep first.
struct Step {
    long long frame = 0;
    json spec;
};

// CheckStep often calls this only for its throw and drops the text it returns.
std::string Str(const json& j, const char* key, const std::string& where) {
    if (!j.contains(key) || !j[key].is_string()) throw Malformed{where + ": \"" + key + "\" must be a string"};
    return j[key].get<std::string>();
}

// Only the range of float limits a coordinate, so points outside the screen are accepted.
engine::Vector2 Point(const json& j, const std::string& where) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
        throw Malformed{where + ": a point is [x, y]"};
    return {Number<float>(j[0], where + "[0]"), Number<float>(j[1], where + "[1]")};
}

// A screen size [w, h] in whole pixels.
std::pair<int, int> ScreenSize(const json& j, const std::string& where) {
    if (!j.is_array() || j.size() != 2) throw Malformed{where + ": a point is [x, y]"};
    return {Number<int>(j[0], where + "[0]", 1, kMaxScreenPixels), Number<int>(j[1], where + "[1]", 1, kMaxScreenPixels)};
}

// The match is exact, so "began" is refused. CheckStep calls this early for the error, ApplyInput
// later for the value.
engine::TouchPhase ParsePhase(const std::string& s, const std::string& where) {
    static const std::map<std::string, engine::TouchPhase> phases = {
        {"Began", engine::TouchPhase::Began},   {"Moved", engine::TouchPhase::Moved},
        {"Stationary", engine::TouchPhase::Stationary}, {"Ended", engine::TouchPhase::Ended},
        {"Canceled", engine::TouchPhase::Canceled}};
    auto it = phases.find(s);
    if (it == phases.end()) throw Malformed{where + ": unknown touch phase \"" + s + "\""};
    return it->second;
}

engine::GameObject* FindObject(const std::string& path) {
    return engine::Engine::Current().FindByPath(path);
}

// The result of the write goes into the trace record only, so a picture that could not be written
// does not change the exit status.
void TakeSnapshot(const std::string& path) {
    ordered_json r = ordered_json::object();
    r["file"] = path;
    r["written"] = engine::RenderDebugPicture(path);
    engine::Trace::Get().Emit("snapshot", std::move(r));
}

// Runs a non-input step; on a step that cannot run, logs it and returns the reason.
std::optional<std::string> RunStep(const Step& step, engine::Engine& e) {
    const json& s = step.spec;
    std::string op = s["do"].get<std::string>();
    std::string error;
    if (op == "call") {
        error = RunCall(s);
    } else if (op == "set") {
        engine::GameObject* o = FindObject(s["path"].get<std::string>());
        // A missing object and a missing component end in the same message. For a component that
        // is found, the step fails only through the text SetFieldByName puts into error.
        engine::Component* c = o ? FindComponent(o, s["type"].get<std::string>()) : nullptr;
        if (!c) error = "no component " + s["type"].get<std::string>() + " at " + s["path"].get<std::string>();
        else engine::SetFieldByName(*c, s["field"].get<std::string>(), s["value"], &error);
    } else if (op == "query") {
        // A query hands nothing back here, so it cannot fail the step.
        RunQuery(s);
    } else if (op == "transform") {
        error = RunTransform(s);
    } else if (op == "active") {
        error = RunActive(s);
    } else if (op == "enabled") {
        error = RunEnabled(s);
    } else if (op == "loadScene") {
        std::string name = s["name"].get<std::string>();
        std::error_code ec;
        // Catches a missing file at the step itself. A file that exists but does not build is
        // noticed later, by the scene loader that RunScenario installs.
        if (!fs::is_regular_file(engine::Resources::AssetsRoot() + "/Scenes/" + name + ".scene.json", ec))
            error = "no scene " + name;
        else e.LoadScene(name);
    } else if (op == "fetch") {
        error = RunFetch(s, e);
    } else if (op == "quit") {
        // RunScenario tests for the quit at the top of its frame loop, so the remaining steps of
        // this frame still run.
        e.Quit();
    } else if (op == "snapshot") {
        TakeSnapshot(s["file"].get<std::string>());
    } else if (op == "gui") {
        engine::ImmediateGui::Press(s["label"].get<std::string>());
    }
    // The error is logged even when the step says "expectError"; that flag is looked at only by
    // the caller.
    if (error.empty()) return std::nullopt;
    engine::LogError("scenario: " + error);
    return error;
}

// A step's point in screen pixels: "screen" as given, "world" through the main camera.
bool StepPoint(const json& s, engine::Vector2& out) {
    // "screen" wins when a step gives both kinds of point.
    if (s.contains("screen")) {
        out = Point(s["screen"], "input");
        return true;
    }
    const json& w = s["world"];
    engine::Camera* cam = engine::Camera::main();
    // Input is applied before Engine::Step, so the camera used is the one the previous frame left
    // behind. Without a camera, out keeps its old value.
    if (!cam) {
        engine::LogError("scenario: a world point needs a main camera");
        return false;
    }
    float z = w.size() > 2 ? Number<float>(w[2], "world[2]") : 0.0f;
    engine::Vector3 sp = cam->WorldToScreenPoint({Number<float>(w[0], "world[0]"), Number<float>(w[1], "world[1]"), z});
    out = {sp.x, sp.y};
    return true;
}

// Writes one input step into the feed and returns its trace record, which RunScenario emits after
// the frame. Mouse and screen values stay in the feed until another step changes them; touches are
// cleared at each frame.
ordered_json ApplyInput(const Step& step, engine::InputFeed& feed) {
    const json& s = step.spec;
    std::string op = s["do"].get<std::string>();
    ordered_json r = ordered_json::object();
    if (op == "touch") {
        engine::TouchPoint tp;
        tp.fingerId = NumberOr(s, "finger", 0, "touch", 0, kMaxFingerId);
        tp.phase = ParsePhase(s.value("phase", std::string("Began")), "touch");
        // A touch without a usable point never reaches the feed. The trace shows it as dropped,
        // and the step does not count as failed.
        if (!StepPoint(s, tp.position)) return ordered_json::object({{"device", "touch"}, {"dropped", true}});
        feed.touches.push_back(tp);
        r["device"] = "touch";
        r["finger"] = tp.fingerId;
        r["phase"] = s.value("phase", std::string("Began"));
        r["screen"] = ordered_json::array({tp.position.x, tp.position.y});
    } else if (op == "mouse") {
        feed.mousePresent = true;
        // With no point, or a world point and no main camera, the mouse stays where it was.
        if (s.contains("screen") || s.contains("world")) StepPoint(s, feed.mousePosition);
        int b = NumberOr(s, "button", 0, "mouse");
        // Only buttons 0 to 2 exist in the feed; another number is traced but changes nothing. A
        // "state" other than "down" releases the button, and a step without one leaves it as it
        // is.
        if (b >= 0 && b < 3 && s.contains("state")) feed.mouseButton[b] = s["state"] == "down";
        r["device"] = "mouse";
        r["button"] = b;
        r["state"] = s.value("state", std::string("move"));
        r["screen"] = ordered_json::array({feed.mousePosition.x, feed.mousePosition.y});
    } else if (op == "screen") {
        if (s.contains("size")) std::tie(feed.screen.width, feed.screen.height) = ScreenSize(s["size"], "screen.size");
        if (s.contains("orientation")) feed.screen.orientation = Number<int>(s["orientation"], "screen.orientation", 0, 4);
        r["device"] = "screen";
        r["size"] = ordered_json::array({feed.screen.width, feed.screen.height});
        r["orientation"] = feed.screen.orientation;
    }
    return r;
}

// Splits the steps of a frame into the pass before Engine::Step and the pass after it.
bool IsInputStep(const json& s) {
    std::string op = s["do"].get<std::string>();
    return op == "touch" || op == "mouse" || op == "screen";
}

void CheckWorld(const json& w, const std::string& where) {
    if (!w.is_array() || w.size() < 2 || w.size() > 3) throw Malformed{where + ": a world point is [x, y] or [x, y, z]"};
    for (std::size_t i = 0; i < w.size(); ++i) {
        if (!w[i].is_number()) throw Malformed{where + ": a world point is [x, y] or [x, y, z]"};
        // Called for its throw alone: a coordinate that does not fit a float stops the scenario
        // before the run, not at the frame that uses it.
        Number<float>(w[i], where + ".world[" + std::to_string(i) + "]");
    }
}

// Runs on each step before the engine exists, so a mistake in the last step is reported before any
// frame is played. The index i is the place in the file, not in the sorted order.
void CheckStep(const json& s, std::size_t i) {
    std::string where = "steps[" + std::to_string(i) + "]";
    if (!s.is_object()) throw Malformed{where + " must be an object"};
    // Both may be given; "frame" is then the one RunScenario uses.
    if (!s.contains("frame") && !s.contains("time")) throw Malformed{where + ": needs \"frame\" or \"time\""};
    if (s.contains("frame") && !s["frame"].is_number_integer()) throw Malformed{where + ": \"frame\" must be an integer"};
    if (s.contains("time") && !s["time"].is_number()) throw Malformed{where + ": \"time\" must be a number"};
    std::string op = Str(s, "do", where);
    bool known = false;
    for (const char* k : kKnownSteps) known = known || op == k;
    if (!known) throw Malformed{where + ": unknown step \"" + op + "\""};
    // The call, query, transform, active and enabled steps have no branch below, so their own keys
    // are left to CheckReachStep.
    if (std::string problem = CheckReachStep(op, s); !problem.empty()) throw Malformed{where + ": " + problem};
    if (op == "set") {
        Str(s, "path", where);
        Str(s, "type", where);
        Str(s, "field", where);
        if (!s.contains("value")) throw Malformed{where + ": \"set\" needs a \"value\""};
    } else if (op == "fetch") {
        if (std::string problem = CheckFetchStep(s); !problem.empty()) throw Malformed{where + ": " + problem};
    } else if (op == "loadScene") {
        Str(s, "name", where);
    } else if (op == "snapshot") {
        Str(s, "file", where);
    } else if (op == "gui") {
        if (Str(s, "label", where).empty()) throw Malformed{where + ": \"label\" must not be empty"};
    } else if (op == "touch") {
        if (s.contains("screen")) Point(s["screen"], where);
        else if (s.contains("world")) CheckWorld(s["world"], where);
        else throw Malformed{where + ": a touch needs \"screen\": [x, y] (pixels) or \"world\": [x, y(, z)]"};
        ParsePhase(s.value("phase", std::string("Began")), where);
        // Same bounds as in ApplyInput. Keep the two alike, or a step that passes here could throw
        // in the middle of a run.
        NumberOr(s, "finger", 0, where, 0, kMaxFingerId);
    } else if (op == "mouse") {
        if (s.contains("screen")) Point(s["screen"], where);
        if (s.contains("world")) CheckWorld(s["world"], where);
        NumberOr(s, "button", 0, where);
    } else if (op == "screen") {
        if (s.contains("size")) ScreenSize(s["size"], where + ".size");
        NumberOr(s, "orientation", 0, where, 0, 4);
    }
    if (s.contains("expectError") && !s["expectError"].is_boolean()) throw Malformed{where + ": \"expectError\" must be true or false"};
}

// Fills the Preferences that RunScenario has just installed. The JSON type picks the stored type:
// 3 becomes an int, 3.0 a float, and true is refused.
void ApplyPrefs(const json& prefs) {
    if (!prefs.is_object()) throw Malformed{"settings.prefs must be an object"};
    auto& p = engine::Preferences::Get();
    for (auto& [k, v] : prefs.items()) {
        if (v.is_string()) p.SetString(k, v.get<std::string>());
        else if (v.is_number_integer()) p.SetInt(k, Number<int>(v, "settings.prefs." + k));
        else if (v.is_number()) p.SetFloat(k, Number<float>(v, "settings.prefs." + k));
        else throw Malformed{"settings.prefs." + k + " must be a string or a number"};
    }
}

}  // namespace

int RunScenario(const std::string& file, std::ostream& out, std::ostream& err, const ScenarioOptions& options) {
    json doc;
    // The depth and size limits hold while reading, so a file over 16 MiB or nested too deeply
    // never becomes a document.
    if (engine::JsonParseResult r = engine::ReadUntrustedJsonFile(file, doc, {.maxDepth = engine::kMaxJsonDepth, .maxBytes = kMaxScenarioBytes}); !r) {
        err << file << ": " << (r.error == engine::JsonError::Malformed ? "not a JSON object (" + r.message + ")" : r.message) << '\n';
        return 2;
    }
    if (!doc.is_object()) {
        err << file << ": not a JSON object\n";
        return 2;
    }
    std::vector<std::string> failedSteps;
    try {
        // Static so that the reference below has something lasting to bind to when the file has no
        // "settings". Otherwise it refers straight into doc, without a copy.
        static const json kNoSettings = json::object();
        auto settingsIt = doc.find("settings");
        const json& settings = settingsIt == doc.end() ? kNoSettings : *settingsIt;
        if (!settings.is_object()) throw Malformed{"\"settings\" must be an object"};
        float dt = NumberOr(settings, "dt", 1.0f / 60.0f, "settings");
        // Negated so that NaN fails as well. The upper bound means at least three frames per
        // second of game time, so a dt of 0.5 is refused.
        if (!(dt > 0 && dt <= 1.0f / 3.0f)) throw Malformed{"settings.dt must be in (0, 1/3]"};
        std::uint32_t seed = NumberOr(settings, "seed", 0u, "settings");

        // Relative paths start at the scenario's own folder, not the working directory: "assets":
        // "world" in runs/a.json means runs/world. An absolute path replaces the base.
        fs::path base = fs::path(file).parent_path();
        std::string assets = PP_BUNDLED_ASSETS;
        if (doc.contains("assets")) {
            std::string a = Str(doc, "assets", "scenario");
            if (a != "bundled") assets = (base / a).string();
        }
        // The error_code form is needed because a filesystem_error would pass both catch blocks
        // below.
        std::error_code assetsEc;
        if (!fs::is_directory(assets, assetsEc))
            throw Malformed{"assets folder not found: " + assets + (assetsEc ? " (" + assetsEc.message() + ")" : "")};
        std::string firstScene = doc.value("scene", std::string());
        if (doc.contains("scene") && !doc["scene"].is_string()) throw Malformed{"\"scene\" must be a string"};

        std::vector<Step> steps;
        if (doc.contains("steps")) {
            if (!doc["steps"].is_array()) throw Malformed{"\"steps\" must be a list"};
            for (std::size_t i = 0; i < doc["steps"].size(); ++i) {
                json& s = doc["steps"][i];
                CheckStep(s, i);
                std::string where = "steps[" + std::to_string(i) + "]";
                // The lower bound lets negative frames through on purpose of the clamp that
                // follows, which moves them to frame 0; only the cap is an error.
                long long frame = s.contains("frame") ? Number<long long>(s["frame"], where + ".frame", std::numeric_limits<long long>::min(), kMaxRunFrames)
                                                      : FrameAt(Number<double>(s["time"], where + ".time"), dt, where + ".time");
                // Moved, not copied: a step may be nested as deep as the reader allows.
                steps.push_back({std::max(0LL, frame), std::move(s)});
            }
        }
        // Steps of one frame keep their order in the file, hence the stable sort. The frame loop
        // depends on the order, since its cursor only moves forward.
        std::stable_sort(steps.begin(), steps.end(), [](const Step& a, const Step& b) { return a.frame < b.frame; });
        // "frames" wins over "seconds", and without either the run ends at the last step. With
        // steps at 30 and 90 that is 90 frames; "frames": 60 would leave the step at 90 unplayed.
        long long frames = 0;
        if (doc.contains("frames")) {
            frames = Number<long long>(doc["frames"], "\"frames\"", 0, std::numeric_limits<long long>::max());
            // Tested apart from the Number call, whose upper bound is left open, so that a value
            // over the cap gets a message naming the cap.
            if (frames > kMaxRunFrames)
                throw Malformed{"\"frames\" " + std::to_string(frames) + " is beyond the " + std::to_string(kMaxRunFrames) + "-frame cap"};
        } else if (doc.contains("seconds")) {
            if (!doc["seconds"].is_number()) throw Malformed{"\"seconds\" must be a number"};
            frames = FrameAt(Number<double>(doc["seconds"], "\"seconds\""), dt, "\"seconds\"");
        } else if (!steps.empty()) {
            frames = steps.back().frame;
        }

        // Set up the run.
        engine::LogSink::Get().Clear();
        engine::Trace::Get().Clear();
        engine::AppInfo::Reset();
        // Each run is a fresh game: by day, with the language read anew.
        DontDestory::isDay = true;
        DontDestory::ResetIszhCache();
        // Has to follow AppInfo::Reset, which puts the defaults back.
        engine::AppInfo::Get().systemLanguage = settings.value("language", std::string("English"));
        // A new object, so values set by an earlier run in this process do not carry over.
        // ApplyPrefs below fills this one.
        engine::Preferences::Install(std::make_unique<engine::Preferences>());
        engine::Engine e(engine::EngineConfig{seed});
        auto& feed = engine::InputFeed::Get();
        engine::InputSystem::Get();
        if (settings.contains("screen")) {
            auto [w, h] = ScreenSize(settings["screen"], "settings.screen");
            feed.screen.width = w;
            feed.screen.height = h;
            // The whole screen counts as safe area: a size of [800, 600] gives {0, 0, 800, 600}.
            feed.screen.safeArea = {0, 0, static_cast<float>(w), static_cast<float>(h)};
        }
        std::string error;
        if (settings.contains("standins") && !StandIns::Get().Apply(settings["standins"], &error))
            throw Malformed{"settings." + error};
        // The SDK fakes, scripted before anything can call them.
        if (settings.contains("sdk") && !engine::SdkFakes::Get().Apply(settings["sdk"], &error))
            throw Malformed{"settings." + error};
        if (settings.contains("prefs")) ApplyPrefs(settings["prefs"]);
        if (settings.contains("clock")) {
            engine::DateTime start;
            if (!settings["clock"].is_string() || !engine::DateTime::Parse(settings["clock"].get<std::string>(), start))
                throw Malformed{"settings.clock must be a date and time \"YYYY-MM-DDThh:mm:ss\""};
            engine::WallClock::Get().Set(start);
        }
        if (std::string problem = ApplyLoadSettings(settings, e); !problem.empty()) throw Malformed{"settings." + problem};
        // Called even when the settings have no "http", because it also switches the client to the
        // scripted transport.
        if (std::string problem = ApplyHttpSettings(settings, base, e); !problem.empty()) throw Malformed{"settings." + problem};

        // Drops what the set-up traced, so the stored trace begins where the printed one does.
        engine::Trace::Get().Clear();
        // Indent -1 keeps a record on one line. The replace handler swaps invalid UTF-8 for a
        // substitute character; the default would throw and end the run with status 2.
        engine::Trace::Get().SetListener([&out](const engine::TraceRecord& r) { out << r.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n'; });
        RegisterGameComponents();
        engine::Resources::SetAssetsRoot(assets);
        // Scene files that exist but do not build fail the run too, unless a loadScene step of that
        // name expects the error.
        std::vector<std::string> unbuiltScenes;
        e.SetSceneLoader([&e, &unbuiltScenes](engine::Scene& scene) {
            // The loader notes the failure itself, so loads started by the game's code are covered
            // as well as those of loadScene steps.
            bool built = e.GetService<engine::Resources>().LoadSceneFile(scene);
            if (!built) unbuiltScenes.push_back(scene.name());
            return built;
        });
        // Only logged here; the exit status changes through unbuiltScenes when the loader reported
        // the failure.
        if (!firstScene.empty() && !e.LoadSceneNow(firstScene)) engine::LogError("scenario: the first scene did not load");

        bool snapshotTaken = false;
        // Index of the first step not yet handled.
        std::size_t next = 0;
        auto runStep = [&](const Step& step) {
            std::optional<std::string> failure = RunStep(step, e);
            // "expectError" permits a failure but does not demand one: a step that then succeeds
            // is not reported.
            if (failure && !step.spec.value("expectError", false))
                failedSteps.push_back("frame " + std::to_string(step.frame) + ": " + step.spec["do"].get<std::string>() + " could not run: " + *failure);
        };
        while (next < steps.size() && steps[next].frame == 0) runStep(steps[next++]);
        // Frames count from 1, as the steps of frame 0 have already run before the first
        // Engine::Step.
        for (long long f = 1; f <= frames && !e.quitRequested(); ++f) {
            // A touch lasts one frame, so a finger held down needs a step in each frame.
            feed.touches.clear();
            std::vector<ordered_json> inputs;
            // Looks ahead with its own index and leaves next alone, because the loop after
            // Engine::Step walks the same steps again for the non-input ones.
            for (std::size_t i = next; i < steps.size() && steps[i].frame == f; ++i)
                if (IsInputStep(steps[i].spec)) inputs.push_back(ApplyInput(steps[i], feed));
            e.Step(dt);
            // Input lines carry the frame they were fed to.
            for (auto& r : inputs) engine::Trace::Get().Emit("input", std::move(r));
            // These steps run after the update, so a query or snapshot sees the result of this
            // frame's input.
            for (; next < steps.size() && steps[next].frame == f; ++next)
                if (!IsInputStep(steps[next].spec)) runStep(steps[next]);
            // The 1e-6 forgives rounding in the summed time: 0.4999995 counts as 0.5. The default
            // snapshotAt of -1 takes the picture after the first frame.
            if (!snapshotTaken && !options.snapshotPath.empty() && e.clock().time + 1e-6 >= options.snapshotAt) {
                TakeSnapshot(options.snapshotPath);
                snapshotTaken = true;
            }
        }
        // Covers a run that ended before the time was reached, or had no frames at all.
        if (!snapshotTaken && !options.snapshotPath.empty()) TakeSnapshot(options.snapshotPath);
        for (const auto& name : unbuiltScenes) {
            // Matched by name only: one loadScene step with "expectError" excuses each failed
            // build of that scene, whenever it happened.
            bool expected = std::any_of(steps.begin(), steps.end(), [&name](const Step& st) {
                return st.spec["do"] == "loadScene" && st.spec["name"] == name && st.spec.value("expectError", false);
            });
            if (!expected) failedSteps.push_back("scene " + name + " did not build");
        }
        // Done while the engine still exists, so records from its teardown are not printed. The
        // listener also holds a reference to out and must not outlast this call.
        engine::Trace::Get().SetListener(nullptr);
        out.flush();
    } catch (const Malformed& m) {
        engine::Trace::Get().SetListener(nullptr);
        err << file << ": " << m.what << '\n';
        return 2;
    } catch (const json::exception& ex) {
        // Reached for example when an optional setting has the wrong type: value() throws if
        // "language" is a number.
        engine::Trace::Get().SetListener(nullptr);
        err << file << ": " << ex.what() << '\n';
        return 2;
    }
    // After the whole trace, so the run still shows what happened around a failed step.
    for (const auto& f : failedSteps) err << file << ": " << f << '\n';
    return failedSteps.empty() ? 0 : 1;
}

int ValidateAssets(const std::string& dir, std::ostream& out) {
    // A mistyped path must not pass as an empty, clean folder.
    std::error_code dirEc;
    bool isDir = fs::is_directory(dir, dirEc);
    bool hasScenes = isDir && fs::is_directory(fs::path(dir) / "Scenes", dirEc);
    bool hasResources = isDir && fs::is_directory(fs::path(dir) / "Resources", dirEc);
    // One of the two folders is enough.
    if (!hasScenes && !hasResources) {
        out << dir << ": not an assets folder (" << (isDir ? "it has no Scenes or Resources folder" : "not a folder") << ")\n";
        return 2;
    }
    RegisterGameComponents();
    engine::Engine e;
    engine::Resources::SetAssetsRoot(dir);
    // Building scenes would otherwise fill the trace. It is turned on again at the end, so a
    // return added in between must do the same.
    engine::Trace::Get().SetEnabled(false);
    std::vector<std::string> files;
    std::vector<std::string> unreadable;
    std::error_code ec;
    // Advanced with increment(ec) because ++ would throw. An error ends the loop, is reported
    // below, and the files found so far are still checked.
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        std::string p = it->path().generic_string();
        auto ends = [&](const std::string& s) { return p.size() > s.size() && p.compare(p.size() - s.size(), s.size(), s) == 0; };
        if (!ends(".scene.json") && !ends(".prefab.json")) continue;
        std::error_code fileEc;
        // A directory with a matching name is passed over; only an entry whose state cannot be
        // read is a problem.
        if (it->is_regular_file(fileEc)) files.push_back(p);
        else if (fileEc) unreadable.push_back(p + ": cannot be read (" + fileEc.message() + ")");
    }
    if (ec) unreadable.push_back(dir + ": cannot be listed (" + ec.message() + ")");
    // Directory order is unspecified; sorting makes the output the same on each run.
    std::sort(files.begin(), files.end());
    int problems = static_cast<int>(unreadable.size());
    for (const auto& u : unreadable) out << u << '\n';
    for (const auto& f : files) {
        engine::Json doc;
        std::string error;
        if (!engine::SceneReader::ReadJsonFile(f, doc, &error)) {
            out << f << ": " << error << '\n';
            ++problems;
            continue;
        }
        engine::ReadContext ctx;
        ctx.file = f;
        // 11 is the length of ".scene.json". The files left over are prefabs, as the filter above
        // let nothing else in.
        bool isScene = f.size() > 11 && f.compare(f.size() - 11, 11, ".scene.json") == 0;
        if (isScene) {
            // The builder refers to doc and ctx of this pass of the loop, so the scene has to be
            // loaded before the pass ends.
            e.RegisterSceneBuilder("__validate", [&](engine::Scene& s) { return engine::SceneReader::BuildScene(s, doc, ctx); });
            if (!e.LoadSceneNow("__validate")) ctx.problems.push_back(f + ": the scene did not build");
        } else if (!engine::SceneReader::BuildTemplate(doc, ctx)) {
            ctx.problems.push_back(f + ": the template did not build");
        }
        for (const auto& p : ctx.problems) out << p << '\n';
        problems += static_cast<int>(ctx.problems.size());
    }
    std::error_code same;
    // Compares the folders themselves, so another spelling of the bundled path also matches. An
    // error counts as no match.
    if (fs::equivalent(dir, PP_BUNDLED_ASSETS, same)) problems += ValidateNamedResources(dir, out);
    engine::Trace::Get().SetEnabled(true);
    out << files.size() << " files checked, " << problems << " problems\n";
    return problems == 0 ? 0 : 1;
}

}  // namespace app
