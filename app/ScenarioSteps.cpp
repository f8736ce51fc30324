/*
 * Checks and runs the scripted steps that act on live objects, and applies the load settings of a
 * run. CheckReachStep looks only at the shape of a step, and the Run functions then read its keys
 * without testing them again, so a step must pass the check first. They find their target by path,
 * or for a call also by singleton type, and report failure as text, with an empty string for
 * success. Load settings are checked and applied in one pass.
 */
#include "app/ScenarioSteps.h"

#include <vector>

#include "engine/asset/Operations.h"
#include "engine/asset/Resources.h"
#include "engine/asset/SceneReader.h"
#include "engine/data/JsonNumber.h"

using nlohmann::json;

namespace app {

namespace {

// The key is tested first because indexing a const json object with a missing key is undefined.
bool IsString(const json& s, const char* key) { return s.contains(key) && s[key].is_string(); }

// Needs a string "path", which CheckReachStep ensures for steps that reach here. `why` is written
// only when the object is missing.
engine::GameObject* ObjectAt(const json& s, std::string& why) {
    std::string path = s["path"].get<std::string>();
    engine::GameObject* o = engine::Engine::Current().FindByPath(path);
    if (!o) why = "no object " + path;
    return o;
}

// [x, y] keeps the current z.
bool ReadVector(const json& j, engine::Vector3 current, engine::Vector3& out) {
    // Two or three numbers are accepted, and `out` is written only once each of them has
    // converted. With a current z of 7, [3, 4] gives (3, 4, 7), while [3, 4, 5] replaces the z as
    // well.
    if (!j.is_array() || j.size() < 2 || j.size() > 3) return false;
    float c[3] = {0, 0, current.z};
    for (std::size_t i = 0; i < j.size(); ++i)
        if (engine::JsonToNumber(j[i], c[i]) != engine::NumberError::None) return false;
    out = {c[0], c[1], c[2]};
    return true;
}

// A frame count of the load settings, `lo` to 100000.
bool WholeNumber(const json& j, int lo, int& out) {
    return engine::JsonToNumber(j, out, lo, 100000) == engine::NumberError::None;
}

// CheckReachStep accepts a transform step by these keys, while RunTransform spells the same names
// itself, so a new key has to be added in both places.
const char* kTransformKeys[] = {"position", "localPosition", "euler", "localEuler", "scale"};

// A scene method of the component's registered type or bases.
const engine::MethodInfo* SceneMethod(const engine::Component& c, const std::string& name) {
    // The walk goes from the component's own type towards its bases, so a derived type's method
    // hides a base method of the same name.
    for (const engine::TypeInfo* t = engine::ComponentRegistry::Get().FindFor(c); t; t = t->base)
        if (const engine::MethodInfo* m = t->FindMethod(name)) return m;
    return nullptr;
}

// Lets RunCall pass over components that lack the operation, so that a failed Call is a real error
// and not a sign to try the next component.
bool HasOperation(const engine::Component& c, const std::string& name) {
    for (const engine::TypeOperations* ops : engine::OperationRegistry::Get().Chain(c))
        if (ops->operations.count(name)) return true;
    return false;
}

}  // namespace

// Types are compared by their registered TypeInfo, so asking for a base also finds a derived
// component. The first match in the object's component order wins; an unregistered type or a null
// object gives null.
engine::Component* FindComponent(engine::GameObject* o, const std::string& type) {
    const engine::TypeInfo* want = engine::ComponentRegistry::Get().Find(type);
    if (!want || !o) return nullptr;
    for (const auto& c : o->components())
        for (const engine::TypeInfo* t = engine::ComponentRegistry::Get().FindFor(*c); t; t = t->base)
            if (t == want) return c.get();
    return nullptr;
}

// Returns the first problem found and touches no game state: whether the object, component or
// method exists is learned only when the step runs. An `op` not named here passes.
std::string CheckReachStep(const std::string& op, const json& s) {
    bool path = IsString(s, "path"), type = IsString(s, "type");
    if (s.contains("path") && !path) return "\"path\" must be a string";
    if (s.contains("type") && !type) return "\"type\" must be a string";
    if (op == "call") {
        if (!path && !type) return "a call needs \"path\" or a singleton \"type\"";
        if (!IsString(s, "method")) return "\"method\" must be a string";
        if (s.contains("args") && !s["args"].is_array()) return "\"args\" must be a list";
        if (s.contains("args") && s.contains("arg")) return "give \"arg\" or \"args\", not both";
    } else if (op == "query") {
        if (!path && !type) return "a query needs \"path\" or a singleton \"type\"";
        if (s.contains("fields") && !s["fields"].is_array()) return "\"fields\" must be a list";
    } else if (op == "transform") {
        if (!path) return "\"path\" must be a string";
        bool any = false;
        for (const char* k : kTransformKeys) {
            if (!s.contains(k)) continue;
            any = true;
            engine::Vector3 v;
            // Only the shape matters here, so a zero vector stands in for the current value and
            // the result is dropped.
            if (!ReadVector(s[k], {}, v)) return std::string("\"") + k + "\" must be [x, y] or [x, y, z]";
        }
        if (!any) return "a transform step needs position, localPosition, euler, localEuler or scale";
    } else if (op == "active" || op == "enabled") {
        if (!path) return "\"path\" must be a string";
        if (op == "enabled" && !type) return "\"type\" must be a string";
        if (!s.contains("value") || !s["value"].is_boolean()) return "\"value\" must be true or false";
    }
    return "";
}

std::string RunCall(const json& s) {
    std::string method = s["method"].get<std::string>();
    std::string type = s.value("type", std::string());
    if (type.empty()) {
        if (auto dot = method.find('.'); dot != std::string::npos && !s.contains("path")) {
            type = method.substr(0, dot);
            method = method.substr(dot + 1);
        }
    }
    // A single "arg" is wrapped as one argument even when it is a list: "arg": [1, 2] becomes [[1,
    // 2]], while "args": [1, 2] passes two.
    json args = s.contains("args") ? s["args"] : s.contains("arg") ? json::array({s["arg"]}) : json::array();

    std::vector<engine::Component*> targets;
    engine::GameObject* o = nullptr;
    if (s.contains("path")) {
        std::string why;
        o = ObjectAt(s, why);
        if (!o) return why;
        std::string local = method;
        // With a path and no "type", "Door.Open" means method Open of component Door on that
        // object. When "type" is given, the method name is used whole.
        if (auto dot = method.find('.'); dot != std::string::npos && type.empty()) {
            type = method.substr(0, dot);
            local = method.substr(dot + 1);
        }
        if (!type.empty()) {
            engine::Component* c = FindComponent(o, type);
            if (!c) return "no component " + type + " at " + o->Path();
            targets.push_back(c);
        } else {
            // No type was named, so each component of the object is a candidate, in component
            // order.
            for (const auto& c : o->components()) targets.push_back(c.get());
        }
        method = local;
    } else {
        // Passing true lets a call bring the singleton into being, where a query passes false.
        engine::Component* c = engine::OperationRegistry::Get().Singleton(type, true);
        if (!c) return "no singleton " + type;
        targets.push_back(c);
    }

    // Registered operations are tried on all targets before any scene method, so an operation on
    // the second component wins over a scene method on the first. The first component that has the
    // operation takes the call, and the rest are left alone.
    for (engine::Component* c : targets) {
        if (!HasOperation(*c, method)) continue;
        json result;
        bool returns = false;
        std::string error;
        if (!engine::OperationRegistry::Get().Call(*c, method, args, result, returns, error)) return error;
        // Only an operation that returns a value leaves a "call" record. It carries the
        // component's registered type name, which may be a type derived from the one asked for.
        if (returns) {
            const engine::TypeInfo* info = engine::ComponentRegistry::Get().FindFor(*c);
            engine::TraceRecord r = engine::TraceRecord::object();
            r["type"] = info ? info->name : type;
            r["method"] = method;
            r["result"] = engine::TraceRecord::parse(result.dump());
            engine::Trace::Get().Emit("call", std::move(r));
        }
        return "";
    }
    // Scene methods take at most one argument.
    if (args.size() > 1) return "no operation " + method + " takes " + std::to_string(args.size()) + " arguments";
    // A null pointer tells the scene method that no argument was given.
    const json* arg = args.empty() ? nullptr : &args[0];
    for (engine::Component* c : targets) {
        if (const engine::MethodInfo* m = SceneMethod(*c, method)) {
            m->invoke(*c, arg);
            return "";
        }
    }
    return "no method " + (type.empty() ? method : type + "." + method) + (o ? " on " + o->name() : "");
}

// Keys are applied in this fixed order, whatever their order in the step. Each current value is
// read just before its own set, so a z left out of "localPosition" is the one that setting
// "position" has just produced. "euler" sets world angles and "localEuler" local ones.
std::string RunTransform(const json& s) {
    std::string why;
    engine::GameObject* o = ObjectAt(s, why);
    if (!o) return why;
    engine::Transform* t = o->transform();
    engine::Vector3 v;
    if (s.contains("position") && ReadVector(s["position"], t->position(), v)) t->SetPosition(v);
    if (s.contains("localPosition") && ReadVector(s["localPosition"], t->localPosition(), v)) t->SetLocalPosition(v);
    if (s.contains("euler") && ReadVector(s["euler"], t->eulerAngles(), v)) t->SetEulerAngles(v);
    if (s.contains("localEuler") && ReadVector(s["localEuler"], t->localEulerAngles(), v)) t->SetLocalEulerAngles(v);
    if (s.contains("scale") && ReadVector(s["scale"], t->localScale(), v)) t->SetLocalScale(v);
    return "";
}

std::string RunActive(const json& s) {
    std::string why;
    engine::GameObject* o = ObjectAt(s, why);
    if (!o) return why;
    o->SetActive(s["value"].get<bool>());
    return "";
}

// Switches one component, the first that FindComponent matches, and not the whole object as
// RunActive does.
std::string RunEnabled(const json& s) {
    std::string why;
    engine::GameObject* o = ObjectAt(s, why);
    if (!o) return why;
    std::string type = s["type"].get<std::string>();
    engine::Component* c = FindComponent(o, type);
    if (!c) return "no component " + type + " at " + o->Path();
    c->SetEnabled(s["value"].get<bool>());
    return "";
}

// Settings take effect as they are read, so when a later scene is reported wrong, those before it
// have already been scripted.
std::string ApplyLoadSettings(const json& settings, engine::Engine& e) {
    if (settings.contains("resourceLoadFrames")) {
        int latency = 1;
        if (!WholeNumber(settings["resourceLoadFrames"], 1, latency))
            return "resourceLoadFrames must be a whole number from 1 to 100000";
        engine::Resources::Get().SetAsyncLatency(latency);
    }
    if (!settings.contains("sceneLoad")) return "";
    const json& loads = settings["sceneLoad"];
    if (!loads.is_object()) return "sceneLoad must be an object of scene names";
    for (auto& [name, script] : loads.items()) {
        std::string where = "sceneLoad." + name;
        if (!script.is_object()) return where + " must be an object";
        int frames = 1;
        std::vector<float> progress;
        if (script.contains("frames")) {
            if (!WholeNumber(script["frames"], 1, frames)) return where + ".frames must be a whole number from 1 to 100000";
        }
        if (script.contains("progress")) {
            const json& p = script["progress"];
            if (!p.is_array() || p.empty() || p.size() > 100000) return where + ".progress must be a list of numbers";
            for (const auto& v : p) {
                float value = 0;
                // The list may not contain 0.9 itself, because that value is appended below as the
                // last frame.
                if (engine::JsonToNumber(v, value, 0.0f, 0.9f) != engine::NumberError::None || value >= 0.9f)
                    return where + ".progress values must be at least 0 and below 0.9";
                progress.push_back(value);
            }
        }
        // The load stays at the last value given for this many more frames before it reaches 0.9.
        if (script.contains("holdFrames")) {
            // The hold repeats the last value. Progress [0.2, 0.5] with holdFrames 3 becomes [0.2,
            // 0.5, 0.5, 0.5, 0.5], and the closing 0.9 makes six entries. Without a list there is
            // no value to hold, so that is refused.
            int hold = 0;
            if (!WholeNumber(script["holdFrames"], 0, hold)) return where + ".holdFrames must be a whole number from 0 to 100000";
            if (progress.empty()) return where + ".holdFrames needs a progress list";
            progress.insert(progress.end(), static_cast<std::size_t>(hold), progress.back());
        }
        // The engine gives 0.9 on a script's last frame: that frame follows the values given.
        if (!progress.empty()) progress.push_back(0.9f);
        // A misspelt key is reported rather than ignored, before this scene's script reaches the
        // engine.
        for (auto& [k, _] : script.items())
            if (k != "frames" && k != "progress" && k != "holdFrames") return where + ": unknown key \"" + k + "\"";
        e.ScriptSceneLoad(name, progress.empty() ? frames : static_cast<int>(progress.size()), std::move(progress));
    }
    return "";
}

}  // namespace app
