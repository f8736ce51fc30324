// The query step: transform and hierarchy state of an object, scene fields
// of a component and the readable state its type registers with the runner.
#include "app/ScenarioSteps.h"

#include <vector>

#include "engine/asset/Operations.h"
#include "engine/asset/SceneReader.h"

using nlohmann::json;
using nlohmann::ordered_json;

namespace app {

namespace {

// Coordinates go through TraceFloat one by one and come out as a plain [x, y, z] list.
ordered_json V3(engine::Vector3 v) {
    using engine::TraceFloat;
    return ordered_json::array({TraceFloat(v.x), TraceFloat(v.y), TraceFloat(v.z)});
}

// Each word of `what` adds its entries to `r` in the order given, and a word not listed here adds
// nothing. "euler" reads the local rotation and "worldEuler" the world one. "active" writes two
// entries, the object's own switch and its state within the hierarchy. An object without a parent
// gets a null "parent", so the key is still there.
void AddObjectState(engine::GameObject* o, const std::vector<std::string>& what, ordered_json& r) {
    engine::Transform* t = o->transform();
    for (const auto& w : what) {
        if (w == "position") r["position"] = V3(t->position());
        else if (w == "localPosition") r["localPosition"] = V3(t->localPosition());
        else if (w == "euler") r["euler"] = V3(t->localEulerAngles());
        else if (w == "worldEuler") r["worldEuler"] = V3(t->eulerAngles());
        else if (w == "scale") r["scale"] = V3(t->localScale());
        else if (w == "active") {
            r["active"] = o->activeSelf();
            r["activeInHierarchy"] = o->activeInHierarchy();
        } else if (w == "parent") r["parent"] = o->parent() ? ordered_json(o->parent()->Path()) : ordered_json(nullptr);
        else if (w == "sibling") r["sibling"] = t->GetSiblingIndex();
        else if (w == "children") r["children"] = t->childCount();
    }
}

// A scene field first, then a readable of the runner.
ordered_json ReadField(engine::Component& c, const std::string& name) {
    // The flag decides, not the value, so a field that reads as null still counts as found.
    bool found = false;
    json v = engine::GetFieldByName(c, name, &found);
    if (!found && !engine::OperationRegistry::Get().Read(c, name, v)) return "<unknown field>";
    // The two JSON types keep objects in different containers, so the value crosses over as text.
    // Keys inside it come out sorted, as json stores them.
    return ordered_json::parse(v.dump());
}

}  // namespace

void RunQuery(const json& spec) {
    ordered_json r = ordered_json::object();
    engine::GameObject* o = nullptr;
    engine::Component* c = nullptr;
    std::string type = spec.value("type", std::string());
    std::vector<std::string> what;
    if (spec.contains("path")) {
        std::string path = spec["path"].get<std::string>();
        r["path"] = path;
        o = engine::Engine::Current().FindByPath(path);
        // Only a path query has default entries; a singleton query reports object state just for
        // the words in "what".
        what = {"position", "localPosition", "euler", "scale", "active", "parent", "sibling"};
    } else {
        // A singleton's live instance; a query never creates one.
        r["type"] = type;
        c = engine::OperationRegistry::Get().Singleton(type, false);
        o = c ? c->gameObject() : nullptr;
        if (o) r["path"] = o->Path();
    }
    if (!o) {
        r["found"] = false;
        engine::Trace::Get().Emit("query", std::move(r));
        return;
    }
    r["found"] = true;
    if (spec.contains("what") && spec["what"].is_array()) {
        // A given list replaces the defaults, so an empty one leaves out all object state.
        what.clear();
        for (const auto& w : spec["what"])
            if (w.is_string()) what.push_back(w.get<std::string>());
    }
    AddObjectState(o, what, r);
    if (!type.empty()) {
        // `c` is already set for a singleton. With a path the type is looked up on that object,
        // and a miss writes a null "component" and skips the fields.
        if (!c) c = FindComponent(o, type);
        if (!c) r["component"] = nullptr;
        else r["enabled"] = c->enabled();
        if (c && spec.contains("fields") && spec["fields"].is_array()) {
            ordered_json fields = ordered_json::object();
            for (const auto& f : spec["fields"])
                if (f.is_string()) fields[f.get<std::string>()] = ReadField(*c, f.get<std::string>());
            r["fields"] = fields;
        }
    }
    engine::Trace::Get().Emit("query", std::move(r));
}

}  // namespace app
