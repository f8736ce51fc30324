/*
 * Holds the descriptions of component types and uses them to turn scene JSON into live values and
 * event calls. Reading runs in two steps: values are parsed at once, while references to other
 * objects are queued as fixups and resolved through the context's id table later. Scene-wired
 * calls follow that path, and when fired they find their method by name through the same type
 * descriptions. Bad input is gathered as problems in the context or answered with false, so a
 * reader can carry on past it.
 */
#include "engine/asset/Registry.h"

#include <cstdio>

#include "engine/log/Log.h"
#include "engine/math/ColorUtility.h"

namespace engine {

// Kept in the list as well as logged, because callers such as ArgCodec treat a non-empty list as a
// failed read.
void ReadContext::Problem(const std::string& what) {
    std::string line = file.empty() ? what : file + ": " + what;
    problems.push_back(line);
    LogWarning(line);
}

Entity* ReadContext::Resolve(const Json& ref, const std::string& typeName) {
    std::string key = IdKey(ref);
    auto it = ids.find(key);
    if (it == ids.end()) {
        Problem("unresolved reference " + key);
        return nullptr;
    }
    Entity* e = it->second;
    // A type name matters only when the id leads to an object: the first component of that type,
    // or derived from it, is returned. An id that leads straight to a component is returned
    // without a type check. An unregistered type name matches nothing and ends in the problem
    // below.
    if (!typeName.empty()) {
        if (auto* o = dynamic_cast<GameObject*>(e)) {
            const TypeInfo* t = ComponentRegistry::Get().Find(typeName);
            for (const auto& c : o->components()) {
                const TypeInfo* ct = ComponentRegistry::Get().FindFor(*c);
                for (const TypeInfo* b = ct; b; b = b->base)
                    if (b == t) return c.get();
            }
            Problem("reference " + key + " has no component " + typeName);
            return nullptr;
        }
    }
    return e;
}

const FieldInfo* TypeInfo::FindField(const std::string& n) const {
    // Own fields are searched before the base's, so a derived type can redefine a field name.
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& f : t->fields)
            if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(const std::string& n) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        auto it = t->methods.find(n);
        if (it != t->methods.end()) return &it->second;
    }
    return nullptr;
}

void TypeInfo::ForEachField(const std::function<void(const FieldInfo&)>& f) const {
    // Base fields come first, the reverse of FindField's search order.
    if (base) base->ForEachField(f);
    for (const auto& fi : fields) f(fi);
}

ComponentRegistry& ComponentRegistry::Get() {
    static ComponentRegistry registry;
    return registry;
}

TypeInfo& ComponentRegistry::Add(const std::string& name, std::type_index type,
                                 std::function<std::unique_ptr<Component>()> factory) {
    auto& slot = byName_[name];
    // The description is reused in place, never reallocated, so base pointers held by derived
    // types and the entries in byType_ stay valid after registering again.
    if (!slot) slot = std::make_unique<TypeInfo>();
    // Re-registering replaces the description (tests register the same types again).
    slot->name = name;
    slot->type = type;
    slot->factory = std::move(factory);
    slot->fields.clear();
    slot->methods.clear();
    byType_[type] = slot.get();
    return *slot;
}

const TypeInfo* ComponentRegistry::Find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* ComponentRegistry::FindFor(std::type_index t) const {
    auto it = byType_.find(t);
    return it == byType_.end() ? nullptr : it->second;
}

// typeid gives the exact dynamic type, so a class that is not registered itself is not found
// through a registered base.
const TypeInfo* ComponentRegistry::FindFor(const Component& c) const { return FindFor(std::type_index(typeid(c))); }

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> out;
    for (const auto& [n, _] : byName_) out.push_back(n);
    return out;
}

std::string IdKey(const Json& id) { return id.is_string() ? id.get<std::string>() : JsonPreview(id); }

bool ReadFloats(const Json& j, float* out, int n) {
    // The length must match exactly. When a later element is bad, the earlier ones have already
    // been written to out.
    if (!j.is_array() || static_cast<int>(j.size()) != n) return false;
    for (int i = 0; i < n; ++i)
        if (JsonToNumber(j[i], out[i]) != NumberError::None) return false;
    return true;
}

bool ParseColor(const Json& j, Color& out) {
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // Alpha starts at 1, so [0.5, 0.5, 0.5] gives an opaque grey. The values are gathered here
        // first so that a bad element leaves out untouched.
        float v[4] = {0, 0, 0, 1};
        for (std::size_t i = 0; i < j.size(); ++i)
            if (JsonToNumber(j[i], v[i]) != NumberError::None) return false;
        out = {v[0], v[1], v[2], v[3]};
        return true;
    }
    // Hex forms and colour names; a failed parse leaves `out` as it was.
    if (j.is_string()) return ColorUtility::TryParseHtmlString(j.get<std::string>(), out);
    return false;
}

bool FieldCodec<AnimationCurve>::Read(AnimationCurve& v, const Json& j, ReadContext&) {
    if (!j.is_object() || !j.contains("keys") || !j["keys"].is_array()) return false;
    std::vector<Keyframe> keys;
    for (const auto& k : j["keys"]) {
        // A key is time, value, in tangent and out tangent, with the tangents optional: [0.5, 1]
        // becomes time 0.5, value 1 and both tangents 0. One bad key rejects the whole curve and
        // leaves v unchanged.
        float f[4] = {0, 0, 0, 0};
        if (!k.is_array() || k.size() < 2 || k.size() > 4) return false;
        for (std::size_t i = 0; i < k.size(); ++i)
            if (JsonToNumber(k[i], f[i]) != NumberError::None) return false;
        keys.push_back({f[0], f[1], f[2], f[3]});
    }
    v = AnimationCurve(std::move(keys));
    return true;
}

Json FieldCodec<AnimationCurve>::Write(const AnimationCurve& v) {
    Json keys = Json::array();
    for (const auto& k : v.keys()) keys.push_back(Json::array({k.time, k.value, k.inTangent, k.outTangent}));
    return Json{{"keys", keys}};
}

// ---- scene-wired calls ----

bool ReadPersistentCalls(std::vector<PersistentCall>& calls, const Json& j, ReadContext& ctx) {
    if (!j.is_object() || !j.contains("calls") || !j["calls"].is_array()) return false;
    calls.clear();
    // Sized once up front because the fixups below keep the vector's address and an index. The
    // vector must stay where it is, with its size unchanged, until they have run. A malformed
    // entry is skipped but keeps its empty slot, so later indexes still match the JSON.
    calls.resize(j["calls"].size());
    std::vector<PersistentCall>* list = &calls;
    for (std::size_t i = 0; i < j["calls"].size(); ++i) {
        const Json& c = j["calls"][i];
        if (!c.is_object() || !c.contains("method") || !c["method"].is_string() || !c.contains("target")) {
            ctx.Problem("event call " + std::to_string(i) + " needs a target and a method");
            continue;
        }
        calls[i].method = c["method"].get<std::string>();
        if (c.contains("arg")) {
            calls[i].arg = c["arg"];
            calls[i].hasArg = true;
        }
        Json target = c["target"];
        ReadContext* cx = &ctx;
        // The target JSON is captured by copy, but the context and the list only by address, so
        // both must outlive the queued fixups.
        ctx.fixups.push_back([list, i, target, cx] {
            if (!target.is_object() || !target.contains("ref")) {
                cx->Problem("event call target must be {\"ref\": id}");
                return;
            }
            std::string type = target.contains("type") && target["type"].is_string() ? target["type"].get<std::string>() : "";
            Entity* e = cx->Resolve(target["ref"], type);
            PersistentCall& call = (*list)[i];
            if (auto* comp = dynamic_cast<Component*>(e)) call.target = Ref<Component>(comp);
            else if (auto* obj = dynamic_cast<GameObject*>(e)) call.targetObject = Ref<GameObject>(obj);
            // The method must exist on the target.
            auto hasMethod = [&](const Component& cc) {
                const TypeInfo* t = ComponentRegistry::Get().FindFor(cc);
                std::string m = call.method;
                // A method may be qualified by type: "AudioSource.Play" splits at the dot into the
                // type AudioSource and the method Play, and fits only components of that type or
                // derived from it. An unknown type name gives a null want, which the loop never
                // meets, so the check fails.
                auto dot = m.find('.');
                if (dot != std::string::npos) {
                    if (!t) return false;
                    const TypeInfo* want = ComponentRegistry::Get().Find(m.substr(0, dot));
                    bool isA = false;
                    for (const TypeInfo* b = t; b; b = b->base) isA = isA || b == want;
                    return isA && t->FindMethod(m.substr(dot + 1)) != nullptr;
                }
                return t && t->FindMethod(m) != nullptr;
            };
            bool ok = false;
            if (Component* tc = call.target.Get()) ok = hasMethod(*tc);
            else if (GameObject* to = call.targetObject.Get())
                for (const auto& cc : to->components()) ok = ok || hasMethod(*cc);
            // When e is null, Resolve has already reported the problem, so it is not reported
            // twice. A call with an unknown method is reported but stays in the list.
            if (e && !ok) cx->Problem("unknown event method " + call.method);
        });
    }
    return true;
}

void CopyPersistentCalls(const std::vector<PersistentCall>& s, std::vector<PersistentCall>& d, const CopyContext& ctx) {
    // The plain copy still points at the source's targets, so each live one is then passed through
    // Remap to get its counterpart for the copy. Methods and arguments carry over as they are.
    d = s;
    for (auto& c : d) {
        if (Component* t = c.target.Get()) c.target = Ref<Component>(static_cast<Component*>(ctx.Remap(t)));
        if (GameObject* o = c.targetObject.Get()) c.targetObject = Ref<GameObject>(static_cast<GameObject*>(ctx.Remap(o)));
    }
}

Json WritePersistentCalls(const std::vector<PersistentCall>& calls) {
    Json a = Json::array();
    for (const auto& c : calls) {
        Json e = {{"method", c.method}};
        // A component target is written as its object's path, without the component type. A target
        // that no longer exists leaves the key out.
        if (Component* t = c.target.Get()) e["target"] = t->gameObject()->Path();
        else if (GameObject* o = c.targetObject.Get()) e["target"] = o->Path();
        if (c.hasArg) e["arg"] = c.arg;
        a.push_back(e);
    }
    return Json{{"calls", a}};
}

// Returns whether the method was found and run, which lets the caller move on to another
// component. The qualified form is split as in ReadPersistentCalls.
static bool InvokeOn(Component& c, const std::string& method, const PersistentCall& call) {
    const TypeInfo* t = ComponentRegistry::Get().FindFor(c);
    if (!t) return false;
    std::string m = method;
    auto dot = m.find('.');
    if (dot != std::string::npos) {
        const TypeInfo* want = ComponentRegistry::Get().Find(m.substr(0, dot));
        bool isA = false;
        for (const TypeInfo* b = t; b; b = b->base) isA = isA || b == want;
        if (!isA) return false;
        m = m.substr(dot + 1);
    }
    // Looked up from the component's actual type even when the name was qualified, so a derived
    // type's entry wins over its base's.
    const MethodInfo* mi = t->FindMethod(m);
    if (!mi) return false;
    // A null pointer tells the method that the scene gave no argument, as distinct from an
    // argument that is JSON null.
    mi->invoke(c, call.hasArg ? &call.arg : nullptr);
    return true;
}

void InvokePersistentCall(const PersistentCall& call) {
    // A component target takes precedence. With neither target alive, the call does nothing and
    // logs nothing.
    if (Component* c = call.target.Get()) {
        if (!InvokeOn(*c, call.method, call)) LogWarning("Scene event: no method " + call.method + " on its target");
        return;
    }
    if (GameObject* o = call.targetObject.Get()) {
        std::vector<Ref<Component>> comps;
        for (const auto& c : o->components()) comps.emplace_back(c.get());
        for (auto& r : comps)
            if (Component* c = r.Get())
                if (InvokeOn(*c, call.method, call)) return;
        LogWarning("Scene event: no method " + call.method + " on " + o->name());
    }
}

}  // namespace engine
