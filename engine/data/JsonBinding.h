// Binding of C++ records to JSON: a record lists its fields once, and is then written in the compact
// form of Json.h (members in declaration order) and read back under one of two policies.
//
//   struct WandSaveData {
//       std::vector<std::string> chipNames;
//       PP_JSON_FIELDS(WandSaveData, chipNames)
//   };
//
// A member whose JSON name is not a C++ name (e.g. "default") is listed by hand instead:
//
//   static constexpr auto JsonFields() {
//       return std::make_tuple(engine::JsonField("default", &CSSkins::defaultSkin));
//   }
//
// Supported member types: integers (range-checked), float, double, bool, std::string,
// std::optional<T> (the nullable form; null when empty), PP_ENUM enums (written as integers, read from
// integers or member names), std::vector<T>, OrderedMap<Enum, T> (keyed by member name),
// OrderedMap<std::string, T>, bound records, Vector2 / Vector3 ({"x","y"[,"z"]}) and Color
// ({"r","g","b","a"}). Other types join by specialising JsonCodec<T> with Write / Read (and Normalize
// when they can hold null).
//
// Reading, both policies: members are matched by exact, case-sensitive name; unknown members are
// ignored; a member of the wrong type logs one warning and keeps its default, as does a list or map
// with one bad element; an unknown enum name as a map key skips that entry with a warning; JSON null
// leaves numbers, bools and enums at their default (with a warning) and makes strings, lists, maps and
// records empty. Invalid text, or a root of the wrong type, returns false, logs, and leaves the target
// untouched.
//   JsonReadPolicy::Serializer (the save record, tables): a missing member keeps the constructor default;
//     null for an optional stays empty.
//   JsonReadPolicy::Reader (server feeds): as above, and afterwards no optional is left empty: each
//     becomes the empty string / empty list / default-made record, at every depth.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/Enum.h"
#include "engine/data/Json.h"
#include "engine/data/OrderedMap.h"
#include "engine/log/Log.h"
#include "engine/math/Math.h"

// Applies macro(x) to each argument; enough rescans for a few hundred arguments.
#define PP_PARENS ()
#define PP_EXPAND(...) PP_EXPAND4(PP_EXPAND4(PP_EXPAND4(PP_EXPAND4(__VA_ARGS__))))
#define PP_EXPAND4(...) PP_EXPAND3(PP_EXPAND3(PP_EXPAND3(PP_EXPAND3(__VA_ARGS__))))
#define PP_EXPAND3(...) PP_EXPAND2(PP_EXPAND2(PP_EXPAND2(PP_EXPAND2(__VA_ARGS__))))
#define PP_EXPAND2(...) PP_EXPAND1(PP_EXPAND1(PP_EXPAND1(PP_EXPAND1(__VA_ARGS__))))
#define PP_EXPAND1(...) __VA_ARGS__
#define PP_FOR_EACH(macro, ...) __VA_OPT__(PP_EXPAND(PP_FOR_EACH_HELPER(macro, __VA_ARGS__)))
#define PP_FOR_EACH_HELPER(macro, a1, ...) macro(a1) __VA_OPT__(PP_FOR_EACH_AGAIN PP_PARENS(macro, __VA_ARGS__))
#define PP_FOR_EACH_AGAIN() PP_FOR_EACH_HELPER

#define PP_JSON_FIELD_ENTRY_(field) , ::engine::JsonField(#field, &PpSelf::field)
// Inside a record: lists its stored fields, in stored order, under their C++ names.
#define PP_JSON_FIELDS(Type, ...)                                                          \
    static constexpr auto JsonFields() {                                                   \
        using PpSelf = Type;                                                               \
        return ::engine::detail::MakeJsonFields(0 PP_FOR_EACH(PP_JSON_FIELD_ENTRY_, __VA_ARGS__)); \
    }

namespace engine {

enum class JsonReadPolicy { Serializer, Reader };

// Tracks where in the text a read is, for the warnings.
class JsonReadContext {
public:
    explicit JsonReadContext(JsonReadPolicy policy) : policy_(policy) {}
    JsonReadPolicy Policy() const { return policy_; }

    void Push(std::string_view member);
    void PushIndex(std::size_t index);
    void Pop();
    // "createdWand[2].chipNames", or "(root)".
    std::string Path() const;

    // Notes why the value at the current path cannot be read; the member that owns it reports it.
    void Fail(std::string_view why);
    void Mismatch(std::string_view expected, const nlohmann::ordered_json& found);
    // Logs a warning about the current path at once (for skipped entries that do not fail the member).
    void Warn(std::string_view what);
    // Logs the pending failure as "member <path> keeps its default".
    void ReportMemberFailure();
    void ReportRootFailure(std::string_view what);

private:
    JsonReadPolicy policy_;
    std::vector<std::string> path_;
    std::string failure_;
};

template <class C, class M>
struct JsonField {
    constexpr JsonField(std::string_view fieldName, M C::*fieldMember) : name(fieldName), member(fieldMember) {}
    std::string_view name;
    M C::*member;
};

namespace detail {
template <class... Fs>
constexpr std::tuple<Fs...> MakeJsonFields(int, Fs... fields) {
    return std::tuple<Fs...>(fields...);
}
}  // namespace detail

template <class T>
struct JsonCodec;

template <class T>
concept JsonRecord = requires { T::JsonFields(); };

template <class T>
void JsonNormalize(T& value) {
    if constexpr (requires { JsonCodec<T>::Normalize(value); }) JsonCodec<T>::Normalize(value);
}

// A record codec over a function that returns its tuple of JsonField.
template <class T, auto FieldsFn>
struct JsonRecordCodec {
    static void Write(JsonWriter& w, const T& value) {
        w.BeginObject();
        std::apply(
            [&](const auto&... f) {
                ((w.Key(f.name), JsonCodec<std::remove_cvref_t<decltype(value.*(f.member))>>::Write(
                                     w, value.*(f.member))),
                 ...);
            },
            FieldsFn());
        w.EndObject();
    }

    static bool Read(const nlohmann::ordered_json& j, T& out, JsonReadContext& ctx) {
        if (j.is_null()) {
            out = T{};
            return true;
        }
        if (!j.is_object()) {
            ctx.Mismatch("object", j);
            return false;
        }
        T tmp{};
        std::apply([&](const auto&... f) { (ReadMember(j, tmp, f, ctx), ...); }, FieldsFn());
        out = std::move(tmp);
        return true;
    }

    static void Normalize(T& value) {
        std::apply([&](const auto&... f) { (JsonNormalize(value.*(f.member)), ...); }, FieldsFn());
    }

private:
    template <class F>
    static void ReadMember(const nlohmann::ordered_json& j, T& obj, const F& field, JsonReadContext& ctx) {
        auto it = j.find(std::string(field.name));
        if (it == j.end()) return;
        using M = std::remove_cvref_t<decltype(obj.*(field.member))>;
        ctx.Push(field.name);
        if (!JsonCodec<M>::Read(*it, obj.*(field.member), ctx)) ctx.ReportMemberFailure();
        ctx.Pop();
    }
};

template <JsonRecord T>
struct JsonCodec<T> : JsonRecordCodec<T, &T::JsonFields> {};

template <>
struct JsonCodec<bool> {
    static void Write(JsonWriter& w, bool value) { w.Bool(value); }
    static bool Read(const nlohmann::ordered_json& j, bool& out, JsonReadContext& ctx) {
        if (!j.is_boolean()) {
            ctx.Mismatch("boolean", j);
            return false;
        }
        out = j.get<bool>();
        return true;
    }
};

template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
struct JsonCodec<T> {
    static void Write(JsonWriter& w, T value) {
        if constexpr (std::is_signed_v<T>)
            w.Int(static_cast<std::int64_t>(value));
        else
            w.Uint(static_cast<std::uint64_t>(value));
    }
    static bool Read(const nlohmann::ordered_json& j, T& out, JsonReadContext& ctx) {
        if (j.is_number_unsigned()) {
            auto u = j.get<std::uint64_t>();
            if (std::in_range<T>(u)) {
                out = static_cast<T>(u);
                return true;
            }
        } else if (j.is_number_integer()) {
            auto s = j.get<std::int64_t>();
            if (std::in_range<T>(s)) {
                out = static_cast<T>(s);
                return true;
            }
        } else if (j.is_number_float()) {
            // A whole number written with a fraction part ("3.0") still reads as an integer.
            double d = j.get<double>();
            if (std::isfinite(d) && d == std::trunc(d) && d > -9.2e18 && d < 9.2e18 &&
                std::in_range<T>(static_cast<std::int64_t>(d))) {
                out = static_cast<T>(static_cast<std::int64_t>(d));
                return true;
            }
            ctx.Fail("expects an integer, found " + JsonPreview(j));
            return false;
        } else {
            ctx.Mismatch("integer", j);
            return false;
        }
        ctx.Fail("integer " + JsonPreview(j) + " is out of range");
        return false;
    }
};

template <>
struct JsonCodec<float> {
    static void Write(JsonWriter& w, float value) { w.Float(value); }
    static bool Read(const nlohmann::ordered_json& j, float& out, JsonReadContext& ctx) {
        if (!j.is_number()) {
            ctx.Mismatch("number", j);
            return false;
        }
        double d = j.get<double>();
        if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
            ctx.Fail("number " + JsonPreview(j) + " is out of float range");
            return false;
        }
        out = static_cast<float>(d);
        return true;
    }
};

template <>
struct JsonCodec<double> {
    static void Write(JsonWriter& w, double value) { w.Double(value); }
    static bool Read(const nlohmann::ordered_json& j, double& out, JsonReadContext& ctx) {
        if (!j.is_number()) {
            ctx.Mismatch("number", j);
            return false;
        }
        out = j.get<double>();
        return true;
    }
};

template <>
struct JsonCodec<std::string> {
    static void Write(JsonWriter& w, const std::string& value) { w.String(value); }
    static bool Read(const nlohmann::ordered_json& j, std::string& out, JsonReadContext& ctx) {
        if (j.is_string()) {
            out = j.get_ref<const std::string&>();
            return true;
        }
        if (j.is_null()) {
            out.clear();
            return true;
        }
        ctx.Mismatch("string", j);
        return false;
    }
};

template <NamedEnum E>
struct JsonCodec<E> {
    static void Write(JsonWriter& w, E value) { w.Int(EnumToInt(value)); }
    static bool Read(const nlohmann::ordered_json& j, E& out, JsonReadContext& ctx) {
        if (j.is_number_integer()) {
            bool inRange = j.is_number_unsigned() ? j.get<std::uint64_t>() < EnumCount<E>()
                                                  : TryEnumFromInt(j.get<std::int64_t>(), out);
            if (inRange) {
                out = static_cast<E>(j.get<std::int64_t>());
                return true;
            }
            ctx.Fail("enum value " + JsonPreview(j) + " is out of range");
            return false;
        }
        if (j.is_string()) {
            if (TryParseEnum(j.get_ref<const std::string&>(), out)) return true;
            ctx.Fail("unknown enum name " + JsonPreview(j));
            return false;
        }
        ctx.Mismatch("enum integer or name", j);
        return false;
    }
};

template <class T>
struct JsonCodec<std::optional<T>> {
    static void Write(JsonWriter& w, const std::optional<T>& value) {
        if (value)
            JsonCodec<T>::Write(w, *value);
        else
            w.Null();
    }
    static bool Read(const nlohmann::ordered_json& j, std::optional<T>& out, JsonReadContext& ctx) {
        if (j.is_null()) {
            out.reset();
            return true;
        }
        T tmp{};
        if (!JsonCodec<T>::Read(j, tmp, ctx)) return false;
        out = std::move(tmp);
        return true;
    }
    static void Normalize(std::optional<T>& value) {
        if (!value) value.emplace();
        JsonNormalize(*value);
    }
};

template <class T, class A>
struct JsonCodec<std::vector<T, A>> {
    static void Write(JsonWriter& w, const std::vector<T, A>& value) {
        w.BeginArray();
        for (const auto& e : value) JsonCodec<T>::Write(w, e);
        w.EndArray();
    }
    static bool Read(const nlohmann::ordered_json& j, std::vector<T, A>& out, JsonReadContext& ctx) {
        if (j.is_null()) {
            out.clear();
            return true;
        }
        if (!j.is_array()) {
            ctx.Mismatch("array", j);
            return false;
        }
        std::vector<T, A> tmp;
        tmp.reserve(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            T element{};
            ctx.PushIndex(i);
            bool ok = JsonCodec<T>::Read(j[i], element, ctx);
            ctx.Pop();
            if (!ok) return false;
            tmp.push_back(std::move(element));
        }
        out = std::move(tmp);
        return true;
    }
    static void Normalize(std::vector<T, A>& value) {
        if constexpr (!std::is_same_v<T, bool>)
            for (auto& e : value) JsonNormalize(e);
    }
};

template <class K, class V, class H>
struct JsonCodec<OrderedMap<K, V, H>> {
    static_assert(NamedEnum<K> || std::is_same_v<K, std::string>,
                  "JSON maps are keyed by a PP_ENUM enum or by std::string");

    static void Write(JsonWriter& w, const OrderedMap<K, V, H>& value) {
        w.BeginObject();
        for (const auto& [key, v] : value) {
            if constexpr (NamedEnum<K>) {
                std::string_view name = EnumName(key);
                if (name.empty()) {
                    LogWarning("JSON: map key outside its enum written as the number " +
                               std::to_string(EnumToInt(key)));
                    w.Key(std::to_string(EnumToInt(key)));
                } else {
                    w.Key(name);
                }
            } else {
                w.Key(key);
            }
            JsonCodec<V>::Write(w, v);
        }
        w.EndObject();
    }

    static bool Read(const nlohmann::ordered_json& j, OrderedMap<K, V, H>& out, JsonReadContext& ctx) {
        if (j.is_null()) {
            out.Clear();
            return true;
        }
        if (!j.is_object()) {
            ctx.Mismatch("object", j);
            return false;
        }
        OrderedMap<K, V, H> tmp;
        for (auto it = j.begin(); it != j.end(); ++it) {
            K key{};
            ctx.Push(it.key());
            if (!ParseKey(it.key(), key)) {
                ctx.Warn("is not a member of its enum; entry skipped");
                ctx.Pop();
                continue;
            }
            V v{};
            bool ok = JsonCodec<V>::Read(it.value(), v, ctx);
            ctx.Pop();
            if (!ok) return false;
            tmp.Set(key, std::move(v));
        }
        out = std::move(tmp);
        return true;
    }

    static void Normalize(OrderedMap<K, V, H>& value) {
        for (auto& entry : value) JsonNormalize(entry.second);
    }

private:
    static bool ParseKey(const std::string& text, K& key) {
        if constexpr (NamedEnum<K>) {
            if (TryParseEnum(text, key)) return true;
            // Numeric keys are what an out-of-range key was written as; accept those in range.
            if (text.empty() || text.size() > 9) return false;
            long long n = 0;
            for (char c : text) {
                if (c < '0' || c > '9') return false;
                n = n * 10 + (c - '0');
            }
            return TryEnumFromInt(n, key);
        } else {
            key = text;
            return true;
        }
    }
};

namespace detail {
constexpr auto Vector2JsonFields() { return std::make_tuple(JsonField("x", &Vector2::x), JsonField("y", &Vector2::y)); }
constexpr auto Vector3JsonFields() {
    return std::make_tuple(JsonField("x", &Vector3::x), JsonField("y", &Vector3::y), JsonField("z", &Vector3::z));
}
constexpr auto ColorJsonFields() {
    return std::make_tuple(JsonField("r", &Color::r), JsonField("g", &Color::g), JsonField("b", &Color::b),
                           JsonField("a", &Color::a));
}
}  // namespace detail

template <>
struct JsonCodec<Vector2> : JsonRecordCodec<Vector2, &detail::Vector2JsonFields> {};
template <>
struct JsonCodec<Vector3> : JsonRecordCodec<Vector3, &detail::Vector3JsonFields> {};
template <>
struct JsonCodec<Color> : JsonRecordCodec<Color, &detail::ColorJsonFields> {};

template <class T>
void WriteJson(JsonWriter& w, const T& value) {
    JsonCodec<T>::Write(w, value);
}

// Compact text of a bound value.
template <class T>
std::string ToJson(const T& value) {
    JsonWriter w;
    JsonCodec<T>::Write(w, value);
    return w.Take();
}

// Reads a parsed value into `out`; on failure logs and leaves `out` untouched. A root null is refused.
template <class T>
bool FromJsonValue(const nlohmann::ordered_json& j, T& out, JsonReadPolicy policy = JsonReadPolicy::Serializer,
                   std::string_view what = "JSON text") {
    JsonReadContext ctx(policy);
    if (j.is_null()) {
        ctx.Fail("it holds null");
        ctx.ReportRootFailure(what);
        return false;
    }
    T tmp{};
    if (!JsonCodec<T>::Read(j, tmp, ctx)) {
        ctx.ReportRootFailure(what);
        return false;
    }
    if (policy == JsonReadPolicy::Reader) JsonNormalize(tmp);
    out = std::move(tmp);
    return true;
}

// Parses and reads `text`; invalid text logs an error, returns false and leaves `out` untouched.
template <class T>
bool FromJson(std::string_view text, T& out, JsonReadPolicy policy = JsonReadPolicy::Serializer,
              std::string_view what = "JSON text") {
    nlohmann::ordered_json j;
    if (!ParseJson(text, j, what)) return false;
    return FromJsonValue(j, out, policy, what);
}

}  // namespace engine
