// Operations and readable state a component type exposes to the scenario
// runner, beside its scene fields and scene methods (Registry.h). An
// operation takes its arguments as a JSON array: numbers, strings, booleans,
// enum members by name, object paths (or template references) for objects,
// transforms and components, and null for none. Overloads are told apart by
// their number of arguments. A type with a singleton can be reached by its
// name alone.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/asset/Registry.h"

namespace engine {

// An argument of an operation from its JSON form; false when it does not fit.
template <class V, class Enable = void>
struct ArgCodec {
    static bool Read(V& v, const Json& j, std::string&) {
        ReadContext ctx;
        return FieldCodec<V>::Read(v, j, ctx) && ctx.problems.empty();
    }
};

template <>
struct ArgCodec<Json> {
    static bool Read(Json& v, const Json& j, std::string&) {
        v = j;
        return true;
    }
};

template <>
struct ArgCodec<std::nullptr_t> {
    static bool Read(std::nullptr_t&, const Json& j, std::string&) { return j.is_null(); }
};

// An object: its path from its scene root, a template {"asset": path,
// "kind": "template"}, or null.
bool ReadObjectArg(GameObject*& out, const Json& j, std::string& error);

template <>
struct ArgCodec<GameObject*> {
    static bool Read(GameObject*& v, const Json& j, std::string& error) { return ReadObjectArg(v, j, error); }
};
template <>
struct ArgCodec<const GameObject*> {
    static bool Read(const GameObject*& v, const Json& j, std::string& error) {
        GameObject* o = nullptr;
        if (!ReadObjectArg(o, j, error)) return false;
        v = o;
        return true;
    }
};
template <>
struct ArgCodec<Transform*> {
    static bool Read(Transform*& v, const Json& j, std::string& error) {
        GameObject* o = nullptr;
        if (!ReadObjectArg(o, j, error)) return false;
        v = o ? o->transform() : nullptr;
        return true;
    }
};
template <class C>
struct ArgCodec<C*, std::enable_if_t<std::is_base_of_v<Component, std::remove_const_t<C>>>> {
    static bool Read(C*& v, const Json& j, std::string& error) {
        GameObject* o = nullptr;
        if (!ReadObjectArg(o, j, error)) return false;
        v = o ? o->GetComponent<std::remove_const_t<C>>() : nullptr;
        if (o && !v) error = "no such component on " + o->Path();
        return !o || v;
    }
};

// What an operation returns, for the trace: objects and components by path.
template <class R>
Json ResultJson(const R& r) {
    if constexpr (std::is_pointer_v<R>) {
        using P = std::remove_cv_t<std::remove_pointer_t<R>>;
        if (!r) return nullptr;
        if constexpr (std::is_same_v<P, GameObject>) return r->Path();
        else if constexpr (std::is_same_v<P, Transform>) return r->gameObject()->Path();
        else if constexpr (std::is_base_of_v<Component, P>) return r->gameObject() ? Json(r->gameObject()->Path()) : Json(nullptr);
        else return true;
    } else {
        return FieldCodec<R>::Write(r);
    }
}

struct OperationInfo {
    std::string name;
    std::size_t arity = 0;
    bool returns = false;
    // False with `error` set when an argument does not fit.
    std::function<bool(Component&, const Json& args, Json& result, std::string& error)> invoke;
};

struct TypeOperations {
    std::string type;
    std::multimap<std::string, OperationInfo> operations;
    std::map<std::string, std::function<Json(Component&)>> readables;
    // The instance game code reaches (it may create one), and the live one
    // (never creating); none for types without a singleton.
    std::function<Component*()> instance;
    std::function<Component*()> live;
};

class OperationRegistry {
public:
    static OperationRegistry& Get();
    TypeOperations& For(const std::string& type);
    const TypeOperations* Find(const std::string& type) const;

    // Runs `name` on `c`, looking through the type and its registered bases.
    // Returns false with `error` set when there is no operation of that name
    // and number of arguments, or an argument does not fit.
    bool Call(Component& c, const std::string& name, const Json& args, Json& result, bool& returns,
              std::string& error) const;
    // A readable of `c`'s type or bases; false when there is none.
    bool Read(Component& c, const std::string& name, Json& out) const;
    // The singleton of a type name: `create` asks for the instance game code
    // reaches, otherwise only a live one is returned.
    Component* Singleton(const std::string& type, bool create) const;
    // The type and its bases that have operations or readables, most derived first.
    std::vector<const TypeOperations*> Chain(const Component& c) const;

private:
    std::map<std::string, TypeOperations> byType_;
};

namespace detail {

template <class F>
struct LambdaTraits;
template <class L, class R, class Self, class... A>
struct LambdaTraits<R (L::*)(Self, A...) const> {
    using Result = R;
    using Args = std::tuple<std::remove_cvref_t<A>...>;
};

template <class F, class Enable = void>
struct CallableTraits;
template <class F>
struct CallableTraits<F, std::enable_if_t<std::is_class_v<F>>> : LambdaTraits<decltype(&F::operator())> {};
template <class T, class R, class... A>
struct CallableTraits<R (T::*)(A...), void> {
    using Result = R;
    using Args = std::tuple<std::remove_cvref_t<A>...>;
};
template <class T, class R, class... A>
struct CallableTraits<R (T::*)(A...) const, void> {
    using Result = R;
    using Args = std::tuple<std::remove_cvref_t<A>...>;
};

template <class Tuple, std::size_t... I>
bool ReadArgs(Tuple& out, const Json& args, std::string& error, std::index_sequence<I...>) {
    bool ok = true;
    auto one = [&](auto& slot, std::size_t i) {
        if (!ok) return;
        std::string why;
        if (!ArgCodec<std::remove_reference_t<decltype(slot)>>::Read(slot, args[i], why)) {
            error = "argument " + std::to_string(i + 1) + " " + args[i].dump() + (why.empty() ? " has the wrong form" : ": " + why);
            ok = false;
        }
    };
    (void)one;
    (one(std::get<I>(out), I), ...);
    return ok;
}

}  // namespace detail

template <class T>
class OperationBuilder {
public:
    explicit OperationBuilder(TypeOperations& ops) : ops_(ops) {}

    // `fn` is a member function of T or a callable taking T& first.
    template <class F>
    OperationBuilder& Op(const std::string& name, F fn) {
        using Traits = detail::CallableTraits<F>;
        using Args = typename Traits::Args;
        using R = typename Traits::Result;
        constexpr std::size_t n = std::tuple_size_v<Args>;
        OperationInfo info;
        info.name = name;
        info.arity = n;
        info.returns = !std::is_void_v<R>;
        info.invoke = [fn](Component& c, const Json& args, Json& result, std::string& error) {
            Args values{};
            if (!detail::ReadArgs(values, args, error, std::make_index_sequence<n>{})) return false;
            T& self = static_cast<T&>(c);
            auto run = [&](auto&&... a) -> decltype(auto) { return std::invoke(fn, self, a...); };
            if constexpr (std::is_void_v<R>) std::apply(run, values);
            else result = ResultJson(std::apply(run, values));
            return true;
        };
        ops_.operations.emplace(name, std::move(info));
        return *this;
    }
    // A field read as its scene form.
    template <class V>
    OperationBuilder& Readable(const std::string& name, V T::*member) {
        ops_.readables[name] = [member](Component& c) { return ResultJson(static_cast<T&>(c).*member); };
        return *this;
    }
    // State reached through a getter; `get` returns JSON or any value the codecs write.
    template <class F>
    OperationBuilder& ReadableFn(const std::string& name, F get) {
        ops_.readables[name] = [get](Component& c) {
            auto v = get(static_cast<T&>(c));
            if constexpr (std::is_same_v<decltype(v), Json>) return v;
            else return ResultJson(v);
        };
        return *this;
    }
    OperationBuilder& Singleton(std::function<T*()> instance, std::function<T*()> live) {
        ops_.instance = [instance] { return static_cast<Component*>(instance()); };
        ops_.live = [live] { return static_cast<Component*>(live()); };
        return *this;
    }

private:
    TypeOperations& ops_;
};

// Operations of the type registered under `name` with the component
// registry; registering again replaces what the type had.
template <class T>
OperationBuilder<T> ExposeOperations(const std::string& name) {
    TypeOperations& ops = OperationRegistry::Get().For(name);
    ops = TypeOperations{};
    ops.type = name;
    return OperationBuilder<T>(ops);
}

}  // namespace engine
