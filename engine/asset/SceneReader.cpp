#include "engine/asset/SceneReader.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/asset/Resources.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace engine {

namespace {

constexpr std::uintmax_t kMaxSceneBytes = 64u << 20;

std::string IdKey(const Json& id) { return id.is_string() ? id.get<std::string>() : id.dump(); }

void ReadTransform(Transform& t, const Json& j, ReadContext& ctx) {
    if (!j.is_object()) {
        ctx.Problem("\"t\" must be an object");
        return;
    }
    Vector3 v;
    if (j.contains("p")) {
        if (FieldCodec<Vector3>::Read(v, j["p"], ctx)) t.SetLocalPosition(v);
        else ctx.Problem("bad \"t.p\"");
    }
    if (j.contains("r")) {
        if (FieldCodec<Vector3>::Read(v, j["r"], ctx)) t.SetLocalEulerAngles(v);
        else ctx.Problem("bad \"t.r\"");
    } else if (j.contains("q")) {
        Vector4 q;
        if (FieldCodec<Vector4>::Read(q, j["q"], ctx)) t.SetLocalRotation({q.x, q.y, q.z, q.w});
        else ctx.Problem("bad \"t.q\"");
    }
    if (j.contains("s")) {
        if (FieldCodec<Vector3>::Read(v, j["s"], ctx)) t.SetLocalScale(v);
        else ctx.Problem("bad \"t.s\"");
    }
}

void ReadRect(Transform& t, const Json& j, ReadContext& ctx) {
    if (!j.is_object()) {
        ctx.Problem("\"rect\" must be an object");
        return;
    }
    RectData& r = t.EnsureRect();
    auto v2 = [&](const char* key, Vector2& out) {
        if (j.contains(key) && !FieldCodec<Vector2>::Read(out, j[key], ctx)) ctx.Problem(std::string("bad rect.") + key);
    };
    v2("anchorMin", r.anchorMin);
    v2("anchorMax", r.anchorMax);
    v2("pivot", r.pivot);
    v2("pos", r.anchoredPosition);
    v2("size", r.sizeDelta);
}

void ReadComponents(GameObject& obj, const Json& list, ReadContext& ctx) {
    if (!list.is_array()) {
        ctx.Problem("\"components\" must be a list");
        return;
    }
    for (const auto& cj : list) {
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
            ctx.Problem("a component needs a \"type\"");
            continue;
        }
        std::string type = cj["type"].get<std::string>();
        const TypeInfo* info = ComponentRegistry::Get().Find(type);
        if (!info) {
            std::string line = ctx.file + ": unknown component type " + type + " on " + obj.name();
            ctx.problems.push_back(line);
            LogError(line);
            continue;
        }
        std::unique_ptr<Component> c = info->factory();
        Component* raw = obj.AttachComponent(std::move(c));
        if (cj.contains("enabled") && cj["enabled"].is_boolean()) raw->SetEnabled(cj["enabled"].get<bool>());
        if (cj.contains("id")) ctx.ids[IdKey(cj["id"])] = raw;
        if (cj.contains("f")) SceneReader::ReadFields(*raw, *info, cj["f"], ctx);
    }
}

Component* FindComponentOfType(GameObject& obj, const std::string& type) {
    const TypeInfo* want = ComponentRegistry::Get().Find(type);
    if (!want) return nullptr;
    for (const auto& c : obj.components())
        for (const TypeInfo* t = ComponentRegistry::Get().FindFor(*c); t; t = t->base)
            if (t == want) return c.get();
    return nullptr;
}

void ApplyOverrides(GameObject& obj, const Json& byType, ReadContext& ctx) {
    if (!byType.is_object()) {
        ctx.Problem("template overrides must map a type to its fields");
        return;
    }
    for (auto& [type, fields] : byType.items()) {
        Component* c = FindComponentOfType(obj, type);
        if (!c) {
            ctx.Problem("template override: no component " + type + " on " + obj.name());
            continue;
        }
        SceneReader::ReadFields(*c, *ComponentRegistry::Get().FindFor(*c), fields, ctx);
    }
}

}  // namespace

void SceneReader::ReadFields(Component& c, const TypeInfo& info, const Json& f, ReadContext& ctx) {
    if (!f.is_object()) {
        ctx.Problem("\"f\" of " + info.name + " must be an object");
        return;
    }
    for (auto& [name, value] : f.items()) {
        const FieldInfo* fi = info.FindField(name);
        if (!fi) {
            ctx.Problem("unknown field " + info.name + "." + name);
            continue;
        }
        if (!fi->read(c, value, ctx)) ctx.Problem("field " + info.name + "." + name + " has the wrong form: " + value.dump());
    }
}

bool SceneReader::ReadJsonFile(const std::string& file, Json& out) {
    std::error_code ec;
    auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        LogError("Cannot read " + file);
        return false;
    }
    if (size > kMaxSceneBytes) {
        LogError("File too large: " + file);
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    out = Json::parse(ss.str(), nullptr, false);
    if (out.is_discarded()) {
        LogError("Malformed JSON in " + file);
        return false;
    }
    return true;
}

std::unique_ptr<GameObject> SceneReader::BuildNode(const Json& node, ReadContext& ctx) {
    if (!node.is_object()) {
        ctx.Problem("a node must be an object");
        return nullptr;
    }
    std::unique_ptr<GameObject> obj;
    if (node.contains("template")) {
        if (!node["template"].is_string()) {
            ctx.Problem("\"template\" must be a path");
            return nullptr;
        }
        std::string path = node["template"].get<std::string>();
        GameObject* t = Engine::HasCurrent() ? Resources::Get().LoadTemplate(path) : nullptr;
        if (!t) {
            ctx.Problem("missing template " + path);
            return nullptr;
        }
        CopyContext cc;
        obj = Clone(*t, cc);
        if (node.contains("f")) ApplyOverrides(*obj, node["f"], ctx);
        if (node.contains("overrides") && node["overrides"].is_object()) {
            for (auto& [childPath, byType] : node["overrides"].items()) {
                Transform* ct = obj->transform()->Find(childPath);
                if (!ct) {
                    ctx.Problem("template override: no child " + childPath);
                    continue;
                }
                ApplyOverrides(*ct->gameObject(), byType, ctx);
            }
        }
    } else {
        obj = std::make_unique<GameObject>("GameObject");
    }
    if (node.contains("name")) {
        if (node["name"].is_string()) obj->SetName(node["name"].get<std::string>());
        else ctx.Problem("\"name\" must be a string");
    }
    if (node.contains("id")) ctx.ids[IdKey(node["id"])] = obj.get();
    if (node.contains("active")) {
        if (node["active"].is_boolean()) obj->SetActive(node["active"].get<bool>());
        else ctx.Problem("\"active\" must be a bool");
    }
    if (node.contains("layer") && node["layer"].is_number_integer()) obj->SetLayer(node["layer"].get<int>());
    if (node.contains("tag") && node["tag"].is_string()) obj->SetTag(node["tag"].get<std::string>());
    if (node.contains("hide") && node["hide"].is_boolean()) obj->hideInHierarchy = node["hide"].get<bool>();
    if (node.contains("t")) ReadTransform(*obj->transform(), node["t"], ctx);
    if (node.contains("rect")) ReadRect(*obj->transform(), node["rect"], ctx);
    if (node.contains("components")) ReadComponents(*obj, node["components"], ctx);
    if (node.contains("children")) {
        if (!node["children"].is_array()) ctx.Problem("\"children\" must be a list");
        else
            for (const auto& cj : node["children"])
                if (auto child = BuildNode(cj, ctx)) obj->AppendChildDetached(std::move(child));
    }
    static const char* known[] = {"id", "name", "active", "layer", "tag", "hide", "t", "rect", "components", "children", "template", "f", "overrides"};
    for (auto& [k, _] : node.items()) {
        bool ok = false;
        for (const char* kk : known) ok = ok || k == kk;
        if (!ok) ctx.Problem("unknown node key \"" + k + "\" on " + obj->name());
    }
    return obj;
}

bool SceneReader::BuildScene(Scene& scene, const Json& doc, ReadContext& ctx) {
    if (!doc.is_object() || !doc.contains("roots") || !doc["roots"].is_array()) {
        LogError(ctx.file + ": a scene file needs {\"name\", \"roots\": [...]}");
        return false;
    }
    std::vector<std::unique_ptr<GameObject>> roots;
    for (const auto& n : doc["roots"])
        if (auto o = BuildNode(n, ctx)) roots.push_back(std::move(o));
    for (auto& f : ctx.fixups) f();
    ctx.fixups.clear();
    if (!Engine::HasCurrent()) return false;
    // The scene is not activated yet, so adopting runs no hooks.
    for (auto& r : roots) Engine::Current().Adopt(std::move(r), nullptr);
    (void)scene;
    return true;
}

std::unique_ptr<GameObject> SceneReader::BuildTemplate(const Json& doc, ReadContext& ctx) {
    const Json* node = &doc;
    if (doc.is_object() && doc.contains("roots")) {
        if (!doc["roots"].is_array() || doc["roots"].size() != 1) {
            LogError(ctx.file + ": a template file has exactly one root node");
            return nullptr;
        }
        node = &doc["roots"][0];
    }
    auto root = BuildNode(*node, ctx);
    for (auto& f : ctx.fixups) f();
    ctx.fixups.clear();
    return root;
}

// ---- copying ----

namespace {
std::unique_ptr<GameObject> CloneStructure(const GameObject& src, CopyContext& ctx,
                                           std::vector<std::pair<const Component*, Component*>>& pairs) {
    auto copy = std::make_unique<GameObject>(src.name());
    ctx.map[&src] = copy.get();
    copy->SetActive(src.activeSelf());
    copy->SetLayer(src.layer());
    copy->SetTag(src.tag());
    copy->hideInHierarchy = src.hideInHierarchy;
    const Transform* st = src.transform();
    Transform* dt = copy->transform();
    dt->SetLocalPosition(st->localPosition());
    dt->SetLocalRotation(st->localRotation());
    dt->SetLocalScale(st->localScale());
    if (st->rect()) dt->EnsureRect() = *st->rect();
    for (const auto& c : src.components()) {
        const TypeInfo* info = ComponentRegistry::Get().FindFor(*c);
        if (!info) {
            LogError("Instantiate: component " + c->TypeName() + " on " + src.name() + " is not registered; not copied");
            continue;
        }
        Component* dc = copy->AttachComponent(info->factory());
        dc->SetEnabled(c->enabled());
        ctx.map[c.get()] = dc;
        pairs.emplace_back(c.get(), dc);
    }
    for (const auto& child : src.children()) copy->AppendChildDetached(CloneStructure(*child, ctx, pairs));
    return copy;
}
}  // namespace

std::unique_ptr<GameObject> SceneReader::Clone(const GameObject& src, CopyContext& ctx) {
    std::vector<std::pair<const Component*, Component*>> pairs;
    auto copy = CloneStructure(src, ctx, pairs);
    for (auto& [s, d] : pairs) {
        const TypeInfo* info = ComponentRegistry::Get().FindFor(*s);
        info->ForEachField([&](const FieldInfo& f) { f.copy(*s, *d, ctx); });
    }
    return copy;
}

// ---- by-name access ----

bool SetFieldByName(Component& c, const std::string& field, const Json& value, std::string* error) {
    const TypeInfo* info = ComponentRegistry::Get().FindFor(c);
    if (!info) {
        if (error) *error = "component type is not registered";
        return false;
    }
    const FieldInfo* fi = info->FindField(field);
    if (!fi) {
        if (error) *error = "unknown field " + info->name + "." + field;
        return false;
    }
    ReadContext ctx;
    if (!fi->read(c, value, ctx)) {
        if (error) *error = "wrong value form for " + info->name + "." + field;
        return false;
    }
    for (auto& f : ctx.fixups) f();
    return true;
}

Json GetFieldByName(const Component& c, const std::string& field, bool* found) {
    if (found) *found = false;
    const TypeInfo* info = ComponentRegistry::Get().FindFor(c);
    if (!info) return nullptr;
    const FieldInfo* fi = info->FindField(field);
    if (!fi) return nullptr;
    if (found) *found = true;
    return fi->write(c);
}

bool CallMethodByName(GameObject& obj, const std::string& method, const Json* arg, std::string* error) {
    PersistentCall call;
    call.method = method;
    if (arg) {
        call.arg = *arg;
        call.hasArg = true;
    }
    std::string m = method;
    std::string type;
    auto dot = m.find('.');
    if (dot != std::string::npos) {
        type = m.substr(0, dot);
        m = m.substr(dot + 1);
    }
    std::vector<Ref<Component>> comps;
    for (const auto& c : obj.components()) comps.emplace_back(c.get());
    for (auto& r : comps) {
        Component* c = r.Get();
        if (!c) continue;
        const TypeInfo* info = ComponentRegistry::Get().FindFor(*c);
        if (!info) continue;
        if (!type.empty()) {
            bool isA = false;
            for (const TypeInfo* b = info; b; b = b->base) isA = isA || b->name == type;
            if (!isA) continue;
        }
        if (const MethodInfo* mi = info->FindMethod(m)) {
            mi->invoke(*c, arg);
            return true;
        }
    }
    if (error) *error = "no method " + method + " on " + obj.name();
    return false;
}

// ---- Instantiate ----

namespace object {

GameObject* Instantiate(const GameObject* original, Transform* parent) {
    if (!original) {
        LogError("Instantiate: the object to copy is none");
        return nullptr;
    }
    CopyContext ctx;
    auto copy = SceneReader::Clone(*original, ctx);
    copy->SetName(original->name() + "(Clone)");
    if (!parent) {
        // At the top level the copy takes the original's world pose.
        copy->transform()->SetLocalPosition(original->transform()->position());
        copy->transform()->SetLocalRotation(original->transform()->rotation());
        copy->transform()->SetLocalScale(original->transform()->lossyScale());
    }
    return Engine::Current().Adopt(std::move(copy), parent);
}

GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation, Transform* parent) {
    if (!original) {
        LogError("Instantiate: the object to copy is none");
        return nullptr;
    }
    CopyContext ctx;
    auto copy = SceneReader::Clone(*original, ctx);
    copy->SetName(original->name() + "(Clone)");
    if (parent) {
        copy->transform()->SetLocalPosition(parent->InverseTransformPoint(position));
        copy->transform()->SetLocalRotation((parent->rotation().Inverse() * rotation).Normalized());
    } else {
        copy->transform()->SetLocalPosition(position);
        copy->transform()->SetLocalRotation(rotation);
    }
    return Engine::Current().Adopt(std::move(copy), parent);
}

}  // namespace object

}  // namespace engine
