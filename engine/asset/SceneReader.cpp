/*
 * Turns parsed JSON into detached object trees and copies existing trees. BuildScene and
 * BuildTemplate hand root nodes to BuildNode, which walks a node tree with a work list and places
 * a clone wherever a node names a template. A shared ReadContext gathers the problems, the id
 * table, the object count, the refused flag and the fixups. Fixups run only after the last node is
 * built, so the order is build, fix up, then adopt. A malformed node or field is reported and
 * skipped, while a broken cap drops the whole file. Clone also serves Instantiate, and the by-name
 * functions reach the same registry tables for one field or method.
 */
#include "engine/asset/SceneReader.h"

#include <algorithm>

#include "engine/asset/Resources.h"
#include "engine/core/Engine.h"
#include "engine/data/JsonRead.h"
#include "engine/log/Log.h"

namespace engine {

namespace {

// 64 MiB, passed to the JSON reader by ReadJsonFile.
constexpr std::size_t kMaxSceneBytes = 64u << 20;

// Objects in a tree and its height, walking at most `limit` objects.
struct TreeSize {
    std::size_t objects = 0;
    int depth = 0;
};
// Walks with an explicit stack, counting the root as depth 1. The loop stops once the count passes
// `limit`, so an oversized tree reports `limit` + 1 objects, which is enough for CountObjects to
// refuse it. In that case the depth covers only the part walked.
TreeSize MeasureTree(const GameObject& root, std::size_t limit) {
    TreeSize size;
    std::vector<std::pair<const GameObject*, int>> todo{{&root, 1}};
    while (!todo.empty() && size.objects <= limit) {
        auto [obj, depth] = todo.back();
        todo.pop_back();
        ++size.objects;
        size.depth = std::max(size.depth, depth);
        for (const auto& child : obj->children()) todo.emplace_back(child.get(), depth + 1);
    }
    return size;
}

// Refuses the whole file over a cap, with one line however often the cap is met.
void Refuse(ReadContext& ctx, const std::string& what) {
    if (!ctx.refused) {
        std::string line = ctx.file + ": " + what + "; the file is refused";
        ctx.problems.push_back(line);
        LogError(line);
    }
    // The flag stays set for the rest of the read. BuildNode and the two document builders test it
    // to stop and throw away what they have.
    ctx.refused = true;
}

void RefuseTooDeep(ReadContext& ctx) {
    Refuse(ctx, "builds a tree deeper than the " + std::to_string(kMaxTreeDepth) + "-level cap");
}

// Counts `n` more objects; past the cap the file is refused.
bool CountObjects(ReadContext& ctx, std::size_t n) {
    // The total runs over the whole file, because the same context goes through every root. With
    // 99,990 objects counted, a template of 10 still fits and one of 11 refuses the file.
    ctx.objects += n;
    if (ctx.objects <= kMaxObjectsPerFile) return true;
    Refuse(ctx, "builds more than the " + std::to_string(kMaxObjectsPerFile) + "-object cap");
    return false;
}

// Sets only the parts the node names, so a placed template keeps its own position, rotation or
// scale where a key is absent. A value of the wrong form is reported and leaves that part as it
// was.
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
    // Euler angles win over the quaternion: when "r" is present "q" is not looked at, even if "r"
    // turns out to be bad.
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
    // Creates the rect data if the transform has none. The keys below are read straight into it,
    // so absent ones keep the values already there.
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

// Attaches one component per list entry, in file order. A bad entry or unknown type is reported
// and passed over, and the rest of the list is still read.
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
        // Ownership moves to the object here, so the lines below work through the raw pointer.
        Component* raw = obj.AttachComponent(std::move(c));
        if (cj.contains("enabled") && cj["enabled"].is_boolean()) raw->SetEnabled(cj["enabled"].get<bool>());
        // The id is entered as the component is made, while references are left to the fixups, so
        // a field may name a component that comes later in the file. A repeated id ends up naming
        // the later one.
        if (cj.contains("id")) ctx.ids[IdKey(cj["id"])] = raw;
        if (cj.contains("f")) SceneReader::ReadFields(*raw, *info, cj["f"], ctx);
    }
}

// Finds the first component, in attach order, whose type is the named one or derives from it. An
// override keyed by a base type therefore reaches a derived component. Null means the type is
// unregistered or no component matches.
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
        // Fields are looked up in the component's own type, not in the type named by the key, so
        // an override keyed by a base type can also set fields the derived type adds. The lookup
        // cannot be null here, as the match above was made through it.
        SceneReader::ReadFields(*c, *ComponentRegistry::Get().FindFor(*c), fields, ctx);
    }
}

}  // namespace

// Reads the fields one by one; an unknown name or a bad value costs only that field, and the
// others are still applied.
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
        // A field reader may leave its reason in `why`. Clearing it before and after each read
        // keeps one field's reason out of another's message; with no reason given, the message
        // shows a preview of the value instead.
        ctx.why.clear();
        if (!fi->read(c, value, ctx))
            ctx.Problem("field " + info.name + "." + name + " has the wrong form: " + (ctx.why.empty() ? JsonPreview(value) : ctx.why));
        ctx.why.clear();
    }
}

bool SceneReader::ReadJsonFile(const std::string& file, Json& out, std::string* error) {
    JsonParseResult r = ReadUntrustedJsonFile(file, out, {.maxDepth = kMaxJsonDepth, .maxBytes = kMaxSceneBytes});
    if (!r) {
        // The log line carries the file name; the caller's `error` gets the bare reason.
        LogError(file + ": " + r.message);
        if (error) *error = r.message;
        return false;
    }
    return true;
}

namespace {

// One node without its children, placed at `depth` (1 for a root).
std::unique_ptr<GameObject> BuildOneNode(const Json& node, int depth, ReadContext& ctx) {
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
        // Templates come from the engine's resources, so without a current engine each template
        // node is reported as missing.
        GameObject* t = Engine::HasCurrent() ? Resources::Get().LoadTemplate(path) : nullptr;
        if (!t) {
            bool failed = Engine::HasCurrent() && Resources::Get().LoadFailed(path, "template");
            ctx.Problem(failed ? "template " + path + " did not load" : "missing template " + path);
            return nullptr;
        }
        // The template is measured before it is cloned, so a placement over a cap is refused
        // without first building the copy.
        TreeSize size = MeasureTree(*t, kMaxObjectsPerFile);
        // The template's root sits at `depth` itself, hence the minus one. A template 7 levels
        // high placed at depth 250 reaches 256 and passes; one of 8 levels reaches 257 and refuses
        // the file.
        if (depth + size.depth - 1 > kMaxTreeDepth) {
            RefuseTooDeep(ctx);
            return nullptr;
        }
        if (!CountObjects(ctx, size.objects)) return nullptr;
        // A fresh context per placement keeps the reference mapping of one copy apart from that of
        // another copy of the same template.
        CopyContext cc;
        obj = SceneReader::Clone(*t, cc);
        // "f" overrides components on the template's root, while "overrides" maps a child path to
        // the same kind of table. Both run before the node's own "components" are attached, so
        // they can only match components that came with the template.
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
        if (depth > kMaxTreeDepth) {
            RefuseTooDeep(ctx);
            return nullptr;
        }
        if (!CountObjects(ctx, 1)) return nullptr;
        obj = std::make_unique<GameObject>("GameObject");
    }
    if (node.contains("name")) {
        if (node["name"].is_string()) obj->SetName(node["name"].get<std::string>());
        else ctx.Problem("\"name\" must be a string");
    }
    // The address stays good when the unique_ptr is later moved into its parent or the root list,
    // since the object itself does not move.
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
    if (node.contains("children") && !node["children"].is_array()) ctx.Problem("\"children\" must be a list");
    // A key outside this list is reported but the node is still built, so a misspelt key shows up
    // in the problems. A new node key has to be added here as well as read above.
    static const char* known[] = {"id", "name", "active", "layer", "tag", "hide", "t", "rect", "components", "children", "template", "f", "overrides"};
    for (auto& [k, _] : node.items()) {
        bool ok = false;
        for (const char* kk : known) ok = ok || k == kk;
        if (!ok) ctx.Problem("unknown node key \"" + k + "\" on " + obj->name());
    }
    return obj;
}

}  // namespace

// Builds parents before children: each object is appended to its parent at once, then its child
// nodes are queued with its address. With children A and B, where A holds A1, the build order is
// A, A1, B. A node that cannot be built takes its subtree with it, but its siblings go on. The
// queue points into the JSON document, which must stay unchanged during the walk.
std::unique_ptr<GameObject> SceneReader::BuildNode(const Json& node, ReadContext& ctx) {
    struct Pending {
        const Json* node;
        GameObject* parent;
        int depth;
    };
    std::unique_ptr<GameObject> root;
    std::vector<Pending> todo{{&node, nullptr, 1}};
    while (!todo.empty() && !ctx.refused) {
        Pending p = todo.back();
        todo.pop_back();
        auto obj = BuildOneNode(*p.node, p.depth, ctx);
        if (!obj) continue;
        GameObject* raw = obj.get();
        if (p.parent) p.parent->AppendChildDetached(std::move(obj));
        else root = std::move(obj);
        auto children = p.node->find("children");
        // A "children" value that is not a list was already reported by BuildOneNode, so it is
        // only skipped here. For a template node, these children are appended after those the
        // clone brought along.
        if (children == p.node->end() || !children->is_array()) continue;
        // Reversed, so the children are built in file order.
        for (auto it = children->rbegin(); it != children->rend(); ++it) todo.push_back({&*it, raw, p.depth + 1});
    }
    // Returning null frees the part of the tree built so far, which `root` owns.
    if (ctx.refused) return nullptr;
    return root;
}

// Holds the finished roots locally until the whole document has been read, so a refusal part way
// through leaves nothing adopted. A root that merely fails to build is left out and the others
// still load.
bool SceneReader::BuildScene(Scene& scene, const Json& doc, ReadContext& ctx) {
    if (!doc.is_object() || !doc.contains("roots") || !doc["roots"].is_array()) {
        LogError(ctx.file + ": a scene file needs {\"name\", \"roots\": [...]}");
        return false;
    }
    std::vector<std::unique_ptr<GameObject>> roots;
    for (const auto& n : doc["roots"]) {
        if (auto o = BuildNode(n, ctx)) roots.push_back(std::move(o));
        if (ctx.refused) {
            // The queued fixups belong to objects that are about to be freed, so they are dropped
            // without being run.
            ctx.fixups.clear();
            return false;
        }
    }
    // Run after the last root, so a reference in the first root can reach an object in a later
    // one.
    for (auto& f : ctx.fixups) f();
    ctx.fixups.clear();
    if (!Engine::HasCurrent()) return false;
    // The scene is not activated yet, so adopting runs no hooks.
    for (auto& r : roots) Engine::Current().Adopt(std::move(r), nullptr);
    (void)scene;
    return true;
}

// Accepts either a bare node or a document whose "roots" holds exactly one. The result can be null
// without a refusal when the root node itself could not be built; the context's problems then say
// why.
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
    if (ctx.refused) {
        ctx.fixups.clear();
        return nullptr;
    }
    for (auto& f : ctx.fixups) f();
    ctx.fixups.clear();
    return root;
}

// ---- copying ----

namespace {
// First pass of a clone: creates the objects and components, records each source and its copy in
// `ctx.map`, and lists component pairs for the field pass. An unregistered component is logged and
// gets neither a map entry nor a pair. The recursion goes as deep as the source tree is high.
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
    // Assigns the rect data by value, so the copy's layout can change without touching the source.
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
    // Fields are copied only after the whole structure exists. By then the map holds every object
    // and copied component, so a reference from the root to something deep in the subtree can be
    // pointed at its copy.
    auto copy = CloneStructure(src, ctx, pairs);
    // Named members, not a structured binding: clang 14 cannot capture those in a lambda.
    for (auto& pair : pairs) {
        const Component* s = pair.first;
        Component* d = pair.second;
        // Not null: a pair is recorded only for a component whose type was found.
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
    // There is no wider load to wait for, so whatever the read queued is run at once.
    for (auto& f : ctx.fixups) f();
    return true;
}

// `found` separates a field whose value is JSON null from a field or type that is unknown, since
// both return null.
Json GetFieldByName(const Component& c, const std::string& field, bool* found) {
    if (found) *found = false;
    const TypeInfo* info = ComponentRegistry::Get().FindFor(c);
    if (!info) return nullptr;
    const FieldInfo* fi = info->FindField(field);
    if (!fi) return nullptr;
    if (found) *found = true;
    return fi->write(c);
}

// Takes "Method" or "Type.Method", split at the first dot: "Door.Open" looks for Open on
// components that are a Door or derive from it. The first match in component order is called and
// the search ends. True means a method was found and invoked, not that it achieved anything.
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
    // With a parent, the copy keeps the original's local pose instead, now relative to the new
    // parent.
    if (!parent) {
        // At the top level the copy takes the original's world pose.
        copy->transform()->SetLocalPosition(original->transform()->position());
        copy->transform()->SetLocalRotation(original->transform()->rotation());
        copy->transform()->SetLocalScale(original->transform()->lossyScale());
    }
    return Engine::Current().Adopt(std::move(copy), parent);
}

// `position` and `rotation` are in world space, whether or not there is a parent. The scale stays
// the original's local scale.
GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation, Transform* parent) {
    if (!original) {
        LogError("Instantiate: the object to copy is none");
        return nullptr;
    }
    CopyContext ctx;
    auto copy = SceneReader::Clone(*original, ctx);
    copy->SetName(original->name() + "(Clone)");
    if (parent) {
        // Converts the world pose to the parent's space. Under an unrotated, unscaled parent at
        // (10, 0, 0), the position (12, 0, 0) becomes the local (2, 0, 0). Normalizing removes the
        // rounding error left by the quaternion product.
        copy->transform()->SetLocalPosition(parent->InverseTransformPoint(position));
        copy->transform()->SetLocalRotation((parent->rotation().Inverse() * rotation).Normalized());
    } else {
        copy->transform()->SetLocalPosition(position);
        copy->transform()->SetLocalRotation(rotation);
    }
    // Adopting into an active scene can run hooks, so the name and pose are set beforehand.
    return Engine::Current().Adopt(std::move(copy), parent);
}

}  // namespace object

}  // namespace engine
