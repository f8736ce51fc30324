#include "app/Scenario.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/Registration.h"
#include "app/ScenarioSteps.h"
#include "engine/asset/Resources.h"
#include "engine/asset/SceneReader.h"
#include "engine/camera/Camera.h"
#include "engine/render/Render.h"
#include "engine/core/Core.h"
#include "engine/data/Data.h"
#include "engine/input/Input.h"
#include "services/StandIns.h"

namespace fs = std::filesystem;
using nlohmann::json;
using nlohmann::ordered_json;

namespace app {

namespace {

struct Malformed {
    std::string what;
};

const char* kKnownSteps[] = {"touch", "mouse",    "call",      "set",    "query",  "loadScene",
                             "quit",  "snapshot", "transform", "active", "enabled", "screen"};

struct Step {
    long long frame = 0;
    json spec;
};

std::string Str(const json& j, const char* key, const std::string& where) {
    if (!j.contains(key) || !j[key].is_string()) throw Malformed{where + ": \"" + key + "\" must be a string"};
    return j[key].get<std::string>();
}

engine::Vector2 Point(const json& j, const std::string& where) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
        throw Malformed{where + ": a point is [x, y]"};
    return {j[0].get<float>(), j[1].get<float>()};
}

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

void TakeSnapshot(const std::string& path) {
    ordered_json r = ordered_json::object();
    r["file"] = path;
    r["written"] = engine::RenderDebugPicture(path);
    engine::Trace::Get().Emit("snapshot", std::move(r));
}

void RunStep(const Step& step, engine::Engine& e) {
    const json& s = step.spec;
    std::string op = s["do"].get<std::string>();
    if (op == "call") {
        RunCall(s);
    } else if (op == "set") {
        engine::GameObject* o = FindObject(s["path"].get<std::string>());
        engine::Component* c = o ? FindComponent(o, s["type"].get<std::string>()) : nullptr;
        std::string error;
        if (!c) engine::LogError("scenario: no component " + s["type"].get<std::string>() + " at " + s["path"].get<std::string>());
        else if (!engine::SetFieldByName(*c, s["field"].get<std::string>(), s["value"], &error)) engine::LogError("scenario: " + error);
    } else if (op == "query") {
        RunQuery(s);
    } else if (op == "transform") {
        RunTransform(s);
    } else if (op == "active") {
        RunActive(s);
    } else if (op == "enabled") {
        RunEnabled(s);
    } else if (op == "loadScene") {
        e.LoadScene(s["name"].get<std::string>());
    } else if (op == "quit") {
        e.Quit();
    } else if (op == "snapshot") {
        TakeSnapshot(s["file"].get<std::string>());
    }
}

// A step's point in screen pixels: "screen" as given, "world" through the main camera.
bool StepPoint(const json& s, engine::Vector2& out) {
    if (s.contains("screen")) {
        out = Point(s["screen"], "input");
        return true;
    }
    const json& w = s["world"];
    engine::Camera* cam = engine::Camera::main();
    if (!cam) {
        engine::LogError("scenario: a world point needs a main camera");
        return false;
    }
    float z = w.size() > 2 && w[2].is_number() ? w[2].get<float>() : 0.0f;
    engine::Vector3 sp = cam->WorldToScreenPoint({w[0].get<float>(), w[1].get<float>(), z});
    out = {sp.x, sp.y};
    return true;
}

ordered_json ApplyInput(const Step& step, engine::InputFeed& feed) {
    const json& s = step.spec;
    std::string op = s["do"].get<std::string>();
    ordered_json r = ordered_json::object();
    if (op == "touch") {
        engine::TouchPoint tp;
        tp.fingerId = s.value("finger", 0);
        tp.phase = ParsePhase(s.value("phase", std::string("Began")), "touch");
        if (!StepPoint(s, tp.position)) return ordered_json::object({{"device", "touch"}, {"dropped", true}});
        feed.touches.push_back(tp);
        r["device"] = "touch";
        r["finger"] = tp.fingerId;
        r["phase"] = s.value("phase", std::string("Began"));
        r["screen"] = ordered_json::array({tp.position.x, tp.position.y});
    } else if (op == "mouse") {
        feed.mousePresent = true;
        if (s.contains("screen") || s.contains("world")) StepPoint(s, feed.mousePosition);
        int b = s.value("button", 0);
        if (b >= 0 && b < 3 && s.contains("state")) feed.mouseButton[b] = s["state"] == "down";
        r["device"] = "mouse";
        r["button"] = b;
        r["state"] = s.value("state", std::string("move"));
        r["screen"] = ordered_json::array({feed.mousePosition.x, feed.mousePosition.y});
    } else if (op == "screen") {
        if (s.contains("size")) {
            engine::Vector2 sz = Point(s["size"], "screen");
            feed.screen.width = static_cast<int>(sz.x);
            feed.screen.height = static_cast<int>(sz.y);
        }
        if (s.contains("orientation")) feed.screen.orientation = s["orientation"].get<int>();
        r["device"] = "screen";
        r["size"] = ordered_json::array({feed.screen.width, feed.screen.height});
        r["orientation"] = feed.screen.orientation;
    }
    return r;
}

bool IsInputStep(const json& s) {
    std::string op = s["do"].get<std::string>();
    return op == "touch" || op == "mouse" || op == "screen";
}

void CheckWorld(const json& w, const std::string& where) {
    if (!w.is_array() || w.size() < 2 || w.size() > 3) throw Malformed{where + ": a world point is [x, y] or [x, y, z]"};
    for (const auto& v : w)
        if (!v.is_number()) throw Malformed{where + ": a world point is [x, y] or [x, y, z]"};
}

void CheckStep(const json& s, std::size_t i) {
    std::string where = "steps[" + std::to_string(i) + "]";
    if (!s.is_object()) throw Malformed{where + " must be an object"};
    if (!s.contains("frame") && !s.contains("time")) throw Malformed{where + ": needs \"frame\" or \"time\""};
    if (s.contains("frame") && !s["frame"].is_number_integer()) throw Malformed{where + ": \"frame\" must be an integer"};
    if (s.contains("time") && !s["time"].is_number()) throw Malformed{where + ": \"time\" must be a number"};
    std::string op = Str(s, "do", where);
    bool known = false;
    for (const char* k : kKnownSteps) known = known || op == k;
    if (!known) throw Malformed{where + ": unknown step \"" + op + "\""};
    if (std::string problem = CheckReachStep(op, s); !problem.empty()) throw Malformed{where + ": " + problem};
    if (op == "set") {
        Str(s, "path", where);
        Str(s, "type", where);
        Str(s, "field", where);
        if (!s.contains("value")) throw Malformed{where + ": \"set\" needs a \"value\""};
    } else if (op == "loadScene") {
        Str(s, "name", where);
    } else if (op == "snapshot") {
        Str(s, "file", where);
    } else if (op == "touch") {
        if (s.contains("screen")) Point(s["screen"], where);
        else if (s.contains("world")) CheckWorld(s["world"], where);
        else throw Malformed{where + ": a touch needs \"screen\": [x, y] (pixels) or \"world\": [x, y(, z)]"};
        ParsePhase(s.value("phase", std::string("Began")), where);
    } else if (op == "mouse") {
        if (s.contains("screen")) Point(s["screen"], where);
        if (s.contains("world")) CheckWorld(s["world"], where);
    }
}

void ApplyPrefs(const json& prefs) {
    if (!prefs.is_object()) throw Malformed{"settings.prefs must be an object"};
    auto& p = engine::Preferences::Get();
    for (auto& [k, v] : prefs.items()) {
        if (v.is_string()) p.SetString(k, v.get<std::string>());
        else if (v.is_number_integer()) p.SetInt(k, v.get<int>());
        else if (v.is_number()) p.SetFloat(k, v.get<float>());
        else throw Malformed{"settings.prefs." + k + " must be a string or a number"};
    }
}

}  // namespace

int RunScenario(const std::string& file, std::ostream& out, std::ostream& err, const ScenarioOptions& options) {
    json doc;
    {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            err << file << ": cannot be read\n";
            return 2;
        }
        std::ostringstream ss;
        ss << in.rdbuf();
        doc = json::parse(ss.str(), nullptr, false);
        if (doc.is_discarded() || !doc.is_object()) {
            err << file << ": not a JSON object\n";
            return 2;
        }
    }
    try {
        const json settings = doc.value("settings", json::object());
        if (!settings.is_object()) throw Malformed{"\"settings\" must be an object"};
        float dt = settings.value("dt", 1.0f / 60.0f);
        if (!(dt > 0 && dt <= 1.0f / 3.0f)) throw Malformed{"settings.dt must be in (0, 1/3]"};
        std::uint32_t seed = settings.value("seed", 0u);

        fs::path base = fs::path(file).parent_path();
        std::string assets = PP_BUNDLED_ASSETS;
        if (doc.contains("assets")) {
            std::string a = Str(doc, "assets", "scenario");
            if (a != "bundled") assets = (base / a).string();
        }
        if (!fs::is_directory(assets)) throw Malformed{"assets folder not found: " + assets};
        std::string firstScene = doc.value("scene", std::string());
        if (doc.contains("scene") && !doc["scene"].is_string()) throw Malformed{"\"scene\" must be a string"};

        std::vector<Step> steps;
        if (doc.contains("steps")) {
            if (!doc["steps"].is_array()) throw Malformed{"\"steps\" must be a list"};
            for (std::size_t i = 0; i < doc["steps"].size(); ++i) {
                const json& s = doc["steps"][i];
                CheckStep(s, i);
                long long frame = s.contains("frame") ? s["frame"].get<long long>()
                                                      : static_cast<long long>(std::ceil(s["time"].get<double>() / dt - 1e-6));
                steps.push_back({std::max(0LL, frame), s});
            }
        }
        std::stable_sort(steps.begin(), steps.end(), [](const Step& a, const Step& b) { return a.frame < b.frame; });
        long long frames = 0;
        if (doc.contains("frames")) {
            if (!doc["frames"].is_number_integer() || doc["frames"].get<long long>() < 0) throw Malformed{"\"frames\" must be a whole number"};
            frames = doc["frames"].get<long long>();
        } else if (doc.contains("seconds")) {
            if (!doc["seconds"].is_number()) throw Malformed{"\"seconds\" must be a number"};
            frames = static_cast<long long>(std::ceil(doc["seconds"].get<double>() / dt - 1e-6));
        } else if (!steps.empty()) {
            frames = steps.back().frame;
        }

        // Set up the run.
        engine::LogSink::Get().Clear();
        engine::Trace::Get().Clear();
        engine::AppInfo::Reset();
        engine::AppInfo::Get().systemLanguage = settings.value("language", std::string("English"));
        engine::Preferences::Install(std::make_unique<engine::Preferences>());
        engine::Engine e(engine::EngineConfig{seed});
        auto& feed = engine::InputFeed::Get();
        engine::InputSystem::Get();
        if (settings.contains("screen")) {
            engine::Vector2 sz = Point(settings["screen"], "settings.screen");
            feed.screen.width = static_cast<int>(sz.x);
            feed.screen.height = static_cast<int>(sz.y);
            feed.screen.safeArea = {0, 0, sz.x, sz.y};
        }
        std::string error;
        if (settings.contains("standins") && !StandIns::Get().Apply(settings["standins"], &error))
            throw Malformed{"settings." + error};
        if (settings.contains("prefs")) ApplyPrefs(settings["prefs"]);
        if (std::string problem = ApplyLoadSettings(settings, e); !problem.empty()) throw Malformed{"settings." + problem};

        engine::Trace::Get().Clear();
        engine::Trace::Get().SetListener([&out](const engine::TraceRecord& r) { out << r.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n'; });
        RegisterGameComponents();
        engine::Resources::SetAssetsRoot(assets);
        engine::Resources::InstallSceneLoader(e);
        if (!firstScene.empty() && !e.LoadSceneNow(firstScene)) engine::LogError("scenario: the first scene did not load");

        bool snapshotTaken = false;
        std::size_t next = 0;
        while (next < steps.size() && steps[next].frame == 0) RunStep(steps[next++], e);
        for (long long f = 1; f <= frames && !e.quitRequested(); ++f) {
            feed.touches.clear();
            std::vector<ordered_json> inputs;
            for (std::size_t i = next; i < steps.size() && steps[i].frame == f; ++i)
                if (IsInputStep(steps[i].spec)) inputs.push_back(ApplyInput(steps[i], feed));
            e.Step(dt);
            // Input lines carry the frame they were fed to.
            for (auto& r : inputs) engine::Trace::Get().Emit("input", std::move(r));
            for (; next < steps.size() && steps[next].frame == f; ++next)
                if (!IsInputStep(steps[next].spec)) RunStep(steps[next], e);
            if (!snapshotTaken && !options.snapshotPath.empty() && e.clock().time + 1e-6 >= options.snapshotAt) {
                TakeSnapshot(options.snapshotPath);
                snapshotTaken = true;
            }
        }
        if (!snapshotTaken && !options.snapshotPath.empty()) TakeSnapshot(options.snapshotPath);
        engine::Trace::Get().SetListener(nullptr);
        out.flush();
    } catch (const Malformed& m) {
        engine::Trace::Get().SetListener(nullptr);
        err << file << ": " << m.what << '\n';
        return 2;
    } catch (const json::exception& ex) {
        engine::Trace::Get().SetListener(nullptr);
        err << file << ": " << ex.what() << '\n';
        return 2;
    }
    return 0;
}

int ValidateAssets(const std::string& dir, std::ostream& out) {
    RegisterGameComponents();
    engine::Engine e;
    engine::Resources::SetAssetsRoot(dir);
    engine::Trace::Get().SetEnabled(false);
    std::vector<std::string> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        std::string p = it->path().generic_string();
        auto ends = [&](const std::string& s) { return p.size() > s.size() && p.compare(p.size() - s.size(), s.size(), s) == 0; };
        if (it->is_regular_file() && (ends(".scene.json") || ends(".prefab.json"))) files.push_back(p);
    }
    std::sort(files.begin(), files.end());
    int problems = 0;
    for (const auto& f : files) {
        engine::Json doc;
        if (!engine::SceneReader::ReadJsonFile(f, doc)) {
            out << f << ": malformed JSON\n";
            ++problems;
            continue;
        }
        engine::ReadContext ctx;
        ctx.file = f;
        bool isScene = f.size() > 11 && f.compare(f.size() - 11, 11, ".scene.json") == 0;
        if (isScene) {
            e.RegisterSceneBuilder("__validate", [&](engine::Scene& s) { return engine::SceneReader::BuildScene(s, doc, ctx); });
            if (!e.LoadSceneNow("__validate")) ctx.problems.push_back(f + ": the scene did not build");
        } else if (!engine::SceneReader::BuildTemplate(doc, ctx)) {
            ctx.problems.push_back(f + ": the template did not build");
        }
        for (const auto& p : ctx.problems) out << p << '\n';
        problems += static_cast<int>(ctx.problems.size());
    }
    std::error_code same;
    if (fs::equivalent(dir, PP_BUNDLED_ASSETS, same)) problems += ValidateNamedResources(dir, out);
    engine::Trace::Get().SetEnabled(true);
    out << files.size() << " files checked, " << problems << " problems\n";
    return problems == 0 ? 0 : 1;
}

}  // namespace app
