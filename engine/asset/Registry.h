// Component registry: every component type that scene files may name
// registers a factory, its scene fields by name and its scene-callable
// methods. The scene reader, Instantiate, scene-wired events, the scenario
// runner and the validator all go through it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/asset/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/data/Enum.h"
#include "engine/data/JsonNumber.h"
#include "engine/event/Event.h"
#include "engine/log/Log.h"
#include "engine/math/Curve.h"
#include "engine/math/Math.h"

namespace engine {

using Json = nlohmann::json;

// While a file is read: ids of its objects and components, and the
// reference fix-ups that run once the whole file is built.
struct ReadContext {
    std::string file;
    // Points at entities without owning them. The keys are strings, so an id that is not a string
    // in the file goes through IdKey before it is stored or looked up.
    std::map<std::string, Entity*> ids;
    // A reference may name an object that comes later in the file, so Ref fields queue a closure
    // here instead of resolving at once. Each closure holds raw pointers to its field and to this
    // context, so neither may move or die before the list has run.
    std::vector<std::function<void()>> fixups;
    std::vector<std::string> problems;  // validator findings
    // Why the last codec refused its value, when it knows better than "wrong form".
    std::string why;
    // Objects built so far, counting every copy of a template; the build stops at the cap.
    std::size_t objects = 0;
    // The file must not be used: it went over a cap.
    bool refused = false;
    void Problem(const std::string& what);
    // When this gives null, the Ref fix-up leaves its field as it was and adds no problem of its
    // own.
    Entity* Resolve(const Json& ref, const std::string& typeName);
};

// While a subtree is copied: source entity → copy.
struct CopyContext {
    // Must hold the whole subtree before any field is copied. A reference to an entity not yet
    // entered here would keep pointing at the source.
    std::unordered_map<const Entity*, Entity*> map;
    // An entity outside the copied subtree maps to itself. If A is copied to A2 and B lies
    // outside, a reference to A becomes A2 and a reference to B stays B, shared by source and
    // copy.
    Entity* Remap(Entity* e) const {
        auto it = map.find(e);
        return it == map.end() ? e : it->second;
    }
};

// Converts one field type from scene data, copies it with remapping, and
// writes it for queries. Specialised below for every supported type.
template <class V, class Enable = void>
struct FieldCodec;

// One scene field with its type erased. The closures made by TypeBuilder downcast with
// static_cast, so they must only be given components of the type that registered the field, or of
// a type derived from it.
struct FieldInfo {
    std::string name;
    // Returns false when the value is refused. The codec may then have left a more exact reason in
    // ReadContext::why.
    std::function<bool(Component&, const Json&, ReadContext&)> read;
    std::function<void(const Component&, Component&, const CopyContext&)> copy;
    std::function<Json(const Component&)> write;
};

// A method that scene data can call by name. With arity 0 the argument is ignored; with arity 1 a
// null argument stands for a value-initialized one.
struct MethodInfo {
    std::string name;
    int arity = 0;
    std::function<void(Component&, const Json* arg)> invoke;
};

struct TypeInfo {
    std::string name;
    // std::type_index has no default constructor, so typeid(void) fills the place until the real
    // type is set.
    std::type_index type{typeid(void)};
    std::function<std::unique_ptr<Component>()> factory;
    std::vector<FieldInfo> fields;
    std::map<std::string, MethodInfo> methods;
    // Points at another entry of the registry and does not own it; null when the type declares no
    // base.
    const TypeInfo* base = nullptr;
    const FieldInfo* FindField(const std::string& n) const;
    const MethodInfo* FindMethod(const std::string& n) const;
    // Fields of the bases first, then its own.
    void ForEachField(const std::function<void(const FieldInfo&)>& f) const;
};

// Keeps one TypeInfo per registered type, reachable by its scene name or by its C++ type. Scene
// data starts from the name, while code holding a live component starts from the type.
class ComponentRegistry {
public:
    static ComponentRegistry& Get();
    TypeInfo& Add(const std::string& name, std::type_index type, std::function<std::unique_ptr<Component>()> factory);
    const TypeInfo* Find(const std::string& name) const;
    const TypeInfo* FindFor(const Component& c) const;
    const TypeInfo* FindFor(std::type_index t) const;
    std::vector<std::string> Names() const;

private:
    // Owns the entries. Each sits behind its own pointer, so its address stays the same as more
    // types register; TypeBuilder::info_, TypeInfo::base and byType_ rely on that.
    std::map<std::string, std::unique_ptr<TypeInfo>> byName_;
    // Second index over the entries owned by byName_.
    std::unordered_map<std::type_index, TypeInfo*> byType_;
};

// Fills in a TypeInfo through chained calls. Each call turns a typed member of T into closures
// over Component, which is where the static type is lost. The builder itself can be thrown away
// afterwards, since the closures capture only the member pointer or function and not the builder.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // V is deduced from the member pointer and picks the codec at compile time. A field type with
    // no codec does not compile, because the primary FieldCodec template is declared but has no
    // body.
    template <class V>
    TypeBuilder& Field(const std::string& name, V T::*member) {
        FieldInfo f;
        f.name = name;
        // Reads straight into the member, so a Ref field's fix-up gets an address inside the
        // component itself.
        f.read = [member](Component& c, const Json& j, ReadContext& ctx) {
            return FieldCodec<V>::Read(static_cast<T&>(c).*member, j, ctx);
        };
        f.copy = [member](const Component& src, Component& dst, const CopyContext& ctx) {
            FieldCodec<V>::Copy(static_cast<const T&>(src).*member, static_cast<T&>(dst).*member, ctx);
        };
        f.write = [member](const Component& c) { return FieldCodec<V>::Write(static_cast<const T&>(c).*member); };
        // Fields are appended in the order of the calls, and a repeated name adds a second entry.
        // Methods differ: there a later registration under the same name replaces the earlier one.
        info_.fields.push_back(std::move(f));
        return *this;
    }
    // A field reached through accessors (engine components with setters).
    template <class V>
    TypeBuilder& Property(const std::string& name, std::function<V(const T&)> get, std::function<void(T&, V)> set) {
        // V cannot be deduced from lambdas passed as std::function, so the caller names it, as in
        // Property<float>(...).
        FieldInfo f;
        f.name = name;
        f.read = [set](Component& c, const Json& j, ReadContext& ctx) {
            // The value is read into a temporary first, so the setter runs only after a successful
            // read and a refused value leaves the component untouched.
            V v{};
            if (!FieldCodec<V>::Read(v, j, ctx)) return false;
            set(static_cast<T&>(c), v);
            return true;
        };
        // Copying also goes through the setter, so whatever the setter updates besides the stored
        // value is updated on the copy as well.
        f.copy = [get, set](const Component& src, Component& dst, const CopyContext& ctx) {
            V v{};
            FieldCodec<V>::Copy(get(static_cast<const T&>(src)), v, ctx);
            set(static_cast<T&>(dst), v);
        };
        f.write = [get](const Component& c) { return FieldCodec<V>::Write(get(static_cast<const T&>(c))); };
        info_.fields.push_back(std::move(f));
        return *this;
    }
    TypeBuilder& Method(const std::string& name, void (T::*fn)()) {
        // Overload for methods without parameters; an argument given in the scene is dropped.
        info_.methods[name] = {name, 0, [fn](Component& c, const Json*) { (static_cast<T&>(c).*fn)(); }};
        return *this;
    }
    // The parameter may be a value or a const reference. V is the bare type, so a method taking
    // const std::string& is read through the std::string codec and handed a local string that
    // lives until the call returns.
    template <class A>
    TypeBuilder& Method(const std::string& name, void (T::*fn)(A)) {
        using V = std::remove_cvref_t<A>;
        info_.methods[name] = {name, 1, [fn](Component& c, const Json* arg) {
                                   // Without an argument the method is still called, with the
                                   // value-initialized V: 0 for an int, empty for a string.
                                   V v{};
                                   ReadContext ctx;
                                   if (arg) FieldCodec<V>::Read(v, *arg, ctx);
                                   (static_cast<T&>(c).*fn)(v);
                               }};
        return *this;
    }
    // A scene method given as a function of the component (adapters of calls
    // with more arguments, for scene events and scenarios).
    template <class A>
    TypeBuilder& MethodFn(const std::string& name, std::function<void(T&, A)> fn) {
        using V = std::remove_cvref_t<A>;
        // Works like the one-parameter Method, but calls a free function with the component as its
        // first argument. A has to be named by the caller, as in MethodFn<int>(...), because a
        // lambda does not let it be deduced.
        info_.methods[name] = {name, 1, [fn](Component& c, const Json* arg) {
                                   V v{};
                                   ReadContext ctx;
                                   if (arg) FieldCodec<V>::Read(v, *arg, ctx);
                                   fn(static_cast<T&>(c), v);
                               }};
        return *this;
    }
    template <class B>
    TypeBuilder& Base() {
        // The base is looked up at this moment and not again later, so B has to be registered
        // before the types derived from it.
        info_.base = ComponentRegistry::Get().FindFor(std::type_index(typeid(B)));
        return *this;
    }

private:
    TypeInfo& info_;
};

// Registers T under `name`; T must be default-constructible.
template <class T>
TypeBuilder<T> RegisterComponent(const std::string& name) {
    // The entry is added before any field or method is described, and the returned builder writes
    // directly into it. The factory makes a fresh T on each call and hands ownership to the
    // caller.
    TypeInfo& info = ComponentRegistry::Get().Add(name, std::type_index(typeid(T)), [] { return std::make_unique<T>(); });
    return TypeBuilder<T>(info);
}

// Resolves an asset reference {"asset": path, "kind": k}; declared here,
// defined by the resource loader.
std::shared_ptr<Asset> LoadAssetRef(const Json& j, ReadContext& ctx);
// The returned root belongs to the cached template asset. Callers may point at it or copy it, but
// must not delete it.
GameObject* LoadTemplateRef(const Json& j, ReadContext& ctx);

bool ParseColor(const Json& j, Color& out);
// The key of an "id" or "ref" value: a string as is, any other value by its short preview.
std::string IdKey(const Json& id);

// ---- codecs ----

template <>
struct FieldCodec<bool> {
    // Only true and false are accepted; 1 or "true" is refused and leaves the field unchanged.
    static bool Read(bool& v, const Json& j, ReadContext&) {
        if (!j.is_boolean()) return false;
        v = j.get<bool>();
        return true;
    }
    static void Copy(const bool& s, bool& d, const CopyContext&) { d = s; }
    static Json Write(const bool& v) { return v; }
};

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_arithmetic_v<V> && !std::is_same_v<V, bool>>> {
    static bool Read(V& v, const Json& j, ReadContext& ctx) {
        NumberError e = JsonToNumber(j, v);
        if (e == NumberError::None) return true;
        // A value that is no number at all leaves why alone, so the general wrong-form message
        // fits. For a number that cannot be stored in V, the exact reason is recorded.
        if (e != NumberError::NotANumber) ctx.why = DescribeNumberError(e, j);
        return false;
    }
    static void Copy(const V& s, V& d, const CopyContext&) { d = s; }
    static Json Write(const V& v) {
        // Only float goes through TraceFloat; double and the integer types are written unchanged.
        if constexpr (std::is_same_v<V, float>) return TraceFloat(v);
        else return v;
    }
};

template <>
struct FieldCodec<std::string> {
    static bool Read(std::string& v, const Json& j, ReadContext&) {
        if (!j.is_string()) return false;
        v = j.get<std::string>();
        return true;
    }
    static void Copy(const std::string& s, std::string& d, const CopyContext&) { d = s; }
    static Json Write(const std::string& v) { return v; }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static bool Read(E& v, const Json& j, ReadContext& ctx) {
        if (j.is_number()) {
            // The number is converted to the enum's underlying type first, so the limits of that
            // type apply before the cast. Whether an enumerator has that value is not checked:
            // with names for 0 to 2, the number 7 is stored as 7.
            std::underlying_type_t<E> u{};
            NumberError e = JsonToNumber(j, u);
            if (e != NumberError::None) {
                ctx.why = DescribeNumberError(e, j);
                return false;
            }
            v = static_cast<E>(u);
            return true;
        }
        // Enums without a name table refuse strings. The test is made at compile time because
        // TryParseEnum is used only for enums that have names.
        if constexpr (NamedEnum<E>) {
            if (j.is_string()) return TryParseEnum<E>(j.get<std::string>(), v);
        }
        return false;
    }
    static void Copy(const E& s, E& d, const CopyContext&) { d = s; }
    static Json Write(const E& v) {
        // Named enums are written by name, which Read accepts back; the others are written as an
        // int.
        if constexpr (NamedEnum<E>) return std::string(EnumName(v));
        return static_cast<int>(v);
    }
};

// Callers pass the address of a first member and a count, so the n floats must lie one after
// another from there. Adding or reordering members in the vector types or Rect would change what
// scene arrays mean.
bool ReadFloats(const Json& j, float* out, int n);

template <>
struct FieldCodec<Vector2> {
    static bool Read(Vector2& v, const Json& j, ReadContext&) { return ReadFloats(j, &v.x, 2); }
    static void Copy(const Vector2& s, Vector2& d, const CopyContext&) { d = s; }
    static Json Write(const Vector2& v) { return Json::array({TraceFloat(v.x), TraceFloat(v.y)}); }
};
template <>
struct FieldCodec<Vector3> {
    static bool Read(Vector3& v, const Json& j, ReadContext&) {
        // A two-element array sets x and y only, and z keeps what it had: with z at 5, [1, 2]
        // gives (1, 2, 5). Any other value has to satisfy the three-float form.
        if (j.is_array() && j.size() == 2) return ReadFloats(j, &v.x, 2);
        return ReadFloats(j, &v.x, 3);
    }
    static void Copy(const Vector3& s, Vector3& d, const CopyContext&) { d = s; }
    static Json Write(const Vector3& v) { return Json::array({TraceFloat(v.x), TraceFloat(v.y), TraceFloat(v.z)}); }
};
template <>
struct FieldCodec<Vector4> {
    static bool Read(Vector4& v, const Json& j, ReadContext&) { return ReadFloats(j, &v.x, 4); }
    static void Copy(const Vector4& s, Vector4& d, const CopyContext&) { d = s; }
    static Json Write(const Vector4& v) { return Json::array({v.x, v.y, v.z, v.w}); }
};
template <>
struct FieldCodec<Rect> {
    static bool Read(Rect& v, const Json& j, ReadContext&) { return ReadFloats(j, &v.x, 4); }
    static void Copy(const Rect& s, Rect& d, const CopyContext&) { d = s; }
    static Json Write(const Rect& v) { return Json::array({v.x, v.y, v.width, v.height}); }
};
template <>
struct FieldCodec<Color> {
    static bool Read(Color& v, const Json& j, ReadContext&) { return ParseColor(j, v); }
    static void Copy(const Color& s, Color& d, const CopyContext&) { d = s; }
    static Json Write(const Color& v) { return Json::array({TraceFloat(v.r), TraceFloat(v.g), TraceFloat(v.b), TraceFloat(v.a)}); }
};
template <>
struct FieldCodec<AnimationCurve> {
    static bool Read(AnimationCurve& v, const Json& j, ReadContext&);
    static void Copy(const AnimationCurve& s, AnimationCurve& d, const CopyContext&) { d = s; }
    static Json Write(const AnimationCurve& v);
};

template <class V>
struct FieldCodec<std::vector<V>> {
    static bool Read(std::vector<V>& v, const Json& j, ReadContext& ctx) {
        // Refused before the clear below, so a value that is not an array leaves the present list
        // as it was.
        if (!j.is_array()) return false;
        v.clear();
        // The list gets its full size before any element is read. A Ref element queues a fix-up
        // with its own address, and growing the list later would move the elements away from it.
        v.resize(j.size());
        // A refused element does not refuse the list. In a list of ints, [1, "x", 3] reports
        // element 1 and still yields three entries.
        for (std::size_t i = 0; i < j.size(); ++i)
            if (!FieldCodec<V>::Read(v[i], j[i], ctx)) ctx.Problem("list element " + std::to_string(i) + " has the wrong form");
        return true;
    }
    static void Copy(const std::vector<V>& s, std::vector<V>& d, const CopyContext& ctx) {
        d.clear();
        d.resize(s.size());
        // Elements are copied one by one through their codec so that references inside the list
        // are remapped. Plain assignment would leave them pointing into the source subtree.
        for (std::size_t i = 0; i < s.size(); ++i) FieldCodec<V>::Copy(s[i], d[i], ctx);
    }
    static Json Write(const std::vector<V>& v) {
        Json a = Json::array();
        for (const auto& e : v) a.push_back(FieldCodec<V>::Write(e));
        return a;
    }
};

// Object and component references: {"ref": id} within the file, optionally
// with "type" to pick a component of a referenced object; templates by
// {"asset": path, "kind": "template"}.
template <class T>
struct FieldCodec<Ref<T>> {
    static bool Read(Ref<T>& v, const Json& j, ReadContext& ctx) {
        // An explicit null clears the field at once, replacing any default the component gave it.
        if (j.is_null()) {
            v = nullptr;
            return true;
        }
        if (!j.is_object()) return false;
        // Tested before "ref", so a value holding both is taken as a template. Templates come from
        // other files and need no ids of this one, so they are resolved immediately without a
        // fix-up.
        if (j.contains("asset")) {
            if constexpr (std::is_same_v<T, GameObject>) {
                v = Ref<T>(LoadTemplateRef(j, ctx));
                return true;
            } else {
                // A component field takes the T found on the template's root object. A template
                // that did not load gives null here and the read still counts as done, because
                // LoadTemplateRef deals with reporting.
                GameObject* t = LoadTemplateRef(j, ctx);
                v = Ref<T>(t ? t->GetComponent<T>() : nullptr);
                return true;
            }
        }
        if (!j.contains("ref")) return false;
        // The fix-up writes through this address later, so the field must stay where it is until
        // the fix-ups have run.
        Ref<T>* slot = &v;
        // A copy, since the closure outlives this call and should not depend on the parsed
        // document.
        Json id = j["ref"];
        std::string type = j.contains("type") && j["type"].is_string() ? j["type"].get<std::string>() : "";
        ReadContext* c = &ctx;
        ctx.fixups.push_back([slot, id, type, c] {
            Entity* e = c->Resolve(id, type);
            if (!e) return;
            // A target that already has the wanted type is used as it is. The branches below
            // handle the two mixed cases: a component field given an object's id takes that
            // object's T, and an object field given a component's id takes the object that owns
            // it.
            if (auto* t = dynamic_cast<T*>(e)) {
                *slot = Ref<T>(t);
                return;
            }
            if constexpr (std::is_base_of_v<Component, T>) {
                if (auto* o = dynamic_cast<GameObject*>(e)) {
                    if (T* comp = o->GetComponent<T>()) {
                        *slot = Ref<T>(comp);
                        return;
                    }
                }
            } else if constexpr (std::is_same_v<T, GameObject>) {
                if (auto* comp = dynamic_cast<Component*>(e)) {
                    *slot = Ref<T>(comp->gameObject());
                    return;
                }
            }
            // Reached when the target exists but cannot serve as a T. The field keeps its earlier
            // value.
            c->Problem("reference " + JsonPreview(id) + " has the wrong type");
        });
        // Success here means only that the reference has the right form. Whether its target exists
        // is found out when the fix-up runs.
        return true;
    }
    static void Copy(const Ref<T>& s, Ref<T>& d, const CopyContext& ctx) {
        T* p = s.Get();
        if (!p) {
            d = nullptr;
            return;
        }
        // The downcast is unchecked, so CopyContext must map each entity to a copy of the same
        // type.
        d = Ref<T>(static_cast<T*>(ctx.Remap(p)));
    }
    static Json Write(const Ref<T>& v) {
        T* p = v.Get();
        if (!p) return nullptr;
        // References are written as the path of the object they lead to, so a component reference
        // shows its owner's path and not which component it is. For other entity types only the
        // fact that the reference is set is written.
        if constexpr (std::is_same_v<T, GameObject>) return p->Path();
        else if constexpr (std::is_base_of_v<Component, T>) return p->gameObject()->Path();
        else return true;
    }
};

template <class A>
struct FieldCodec<std::shared_ptr<A>, std::enable_if_t<std::is_base_of_v<Asset, A>>> {
    static bool Read(std::shared_ptr<A>& v, const Json& j, ReadContext& ctx) {
        if (j.is_null()) {
            v.reset();
            return true;
        }
        auto a = LoadAssetRef(j, ctx);
        v = std::dynamic_pointer_cast<A>(a);
        // An asset that loaded but is not an A leaves the field null. It is reported here because
        // LoadAssetRef does not know which type the field wants.
        if (a && !v) ctx.Problem("asset " + JsonPreview(j) + " is of another kind");
        return a != nullptr || !j.is_object();
    }
    // Source and copy share the same asset object; the asset itself is not duplicated.
    static void Copy(const std::shared_ptr<A>& s, std::shared_ptr<A>& d, const CopyContext&) { d = s; }
    static Json Write(const std::shared_ptr<A>& v) { return v ? Json(v->path) : Json(nullptr); }
};

// ---- scene events ----

struct PersistentCall {
    Ref<Component> target;
    Ref<GameObject> targetObject;
    std::string method;  // "Method" or "Type.Method"
    Json arg;            // null when the call takes no constant argument
    bool hasArg = false;
};

// An event field of a component: scene-wired calls first, in scene order,
// then the runtime listeners in the order added.
template <class... Args>
class SceneEvent {
public:
    // Filled from scene data by the codec. AddListener and RemoveListener do not touch this list.
    std::vector<PersistentCall> calls;
    Event<Args...> runtime;

    void AddListener(ListenerKey key, typename Event<Args...>::Fn fn) { runtime.Add(std::move(key), std::move(fn)); }
    template <class T, class R, class... P>
    void AddListener(T* owner, R (T::*method)(P...)) {
        runtime.Add(owner, method);
    }
    void AddListener(const std::string& id, typename Event<Args...>::Fn fn) { runtime.Add(id, std::move(fn)); }
    template <class T, class R, class... P>
    bool RemoveListener(T* owner, R (T::*method)(P...)) {
        return runtime.Remove(owner, method);
    }
    bool RemoveListener(const std::string& id) { return runtime.Remove(id); }
    // Clears the runtime listeners only; scene-wired calls stay in place and still run on Invoke.
    void RemoveAllListeners() { runtime.Clear(); }
    void Invoke(Args... args);
    // Counts the scene-wired calls alone, so an event with only runtime listeners gives 0.
    int GetPersistentEventCount() const { return static_cast<int>(calls.size()); }
};

// Calls one scene-wired call (also on inactive targets).
void InvokePersistentCall(const PersistentCall& call);

template <class... Args>
void SceneEvent<Args...>::Invoke(Args... args) {
    // Works on a copy because a called method may change this event's calls, which would
    // invalidate the loop over the live list. Such a change shows from the next Invoke on.
    auto snapshot = calls;
    // Scene-wired calls do not receive the event's arguments; each uses the constant stored with
    // it. Only the runtime listeners below get args.
    for (const auto& c : snapshot) InvokePersistentCall(c);
    runtime.Raise(args...);
}

// The calls do not depend on the event's argument types, so these three plain functions serve the
// codec of every SceneEvent<Args...>.
bool ReadPersistentCalls(std::vector<PersistentCall>& calls, const Json& j, ReadContext& ctx);
void CopyPersistentCalls(const std::vector<PersistentCall>& s, std::vector<PersistentCall>& d, const CopyContext& ctx);
Json WritePersistentCalls(const std::vector<PersistentCall>& calls);

template <class... Args>
struct FieldCodec<SceneEvent<Args...>> {
    static bool Read(SceneEvent<Args...>& v, const Json& j, ReadContext& ctx) { return ReadPersistentCalls(v.calls, j, ctx); }
    // Scene-wired calls are copied and remapped; runtime listeners are not.
    static void Copy(const SceneEvent<Args...>& s, SceneEvent<Args...>& d, const CopyContext& ctx) {
        CopyPersistentCalls(s.calls, d.calls, ctx);
    }
    static Json Write(const SceneEvent<Args...>& v) { return WritePersistentCalls(v.calls); }
};

}  // namespace engine
