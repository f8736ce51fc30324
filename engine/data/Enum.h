// Enums declared once together with their member names.
//
//   PP_ENUM(Weather, None, Sunny, Rainy);
//
// declares `enum class Weather : int` with the members valued 0..N-1 in declaration order, and
// makes EnumName, EnumCount, EnumValues and TryParseEnum work on it. Inside a class use
// PP_NESTED_ENUM instead (same arguments). Members never take explicit values: generic code (the JSON
// binding, the scene reader) relies on the names table being indexed by value.
//
// The names come from the stringised member list, split at compile time, so the member count is not
// bounded by any macro recursion depth.
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <string_view>
#include <type_traits>

namespace engine::detail {

constexpr bool IsEnumSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
constexpr bool IsIdentStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
constexpr bool IsIdentChar(char c) { return IsIdentStart(c) || (c >= '0' && c <= '9'); }

constexpr std::string_view TrimEnumToken(std::string_view s) {
    while (!s.empty() && IsEnumSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsEnumSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Calls f(token) for each comma-separated token; a trailing comma adds no member.
template <class F>
constexpr void ForEachEnumToken(std::string_view text, F&& f) {
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == ',') {
            std::string_view token = TrimEnumToken(text.substr(start, i - start));
            bool trailing = i == text.size() && token.empty() && start != 0;
            if (!trailing) f(token);
            start = i + 1;
        }
    }
}

constexpr bool EnumMembersValid(std::string_view text) {
    bool ok = true;
    ForEachEnumToken(text, [&](std::string_view token) {
        if (token.empty() || !IsIdentStart(token.front())) ok = false;
        for (char c : token)
            if (!IsIdentChar(c)) ok = false;
    });
    return ok;
}

constexpr std::size_t CountEnumMembers(std::string_view text) {
    std::size_t n = 0;
    ForEachEnumToken(text, [&](std::string_view) { ++n; });
    return n;
}

template <std::size_t N>
constexpr std::array<std::string_view, N> SplitEnumMembers(std::string_view text) {
    std::array<std::string_view, N> names{};
    std::size_t i = 0;
    ForEachEnumToken(text, [&](std::string_view token) {
        if (i < N) names[i++] = token;
    });
    return names;
}

}  // namespace engine::detail

#define PP_ENUM(Name, ...)                                                                        \
    enum class Name : int { __VA_ARGS__ };                                                        \
    [[maybe_unused]] constexpr std::string_view PpEnumMemberText(Name) { return #__VA_ARGS__; }   \
    static_assert(::engine::detail::EnumMembersValid(#__VA_ARGS__),                               \
                  "PP_ENUM members are plain names; their values are 0..N-1 in order")

#define PP_NESTED_ENUM(Name, ...)                                                                 \
    enum class Name : int { __VA_ARGS__ };                                                        \
    friend constexpr std::string_view PpEnumMemberText(Name) { return #__VA_ARGS__; }             \
    static_assert(::engine::detail::EnumMembersValid(#__VA_ARGS__),                               \
                  "PP_NESTED_ENUM members are plain names; their values are 0..N-1 in order")

namespace engine {

// True for enums declared with PP_ENUM / PP_NESTED_ENUM (found by argument-dependent lookup).
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { PpEnumMemberText(e) } -> std::convertible_to<std::string_view>;
};

template <NamedEnum E>
struct EnumTraits {
    static constexpr std::string_view text = PpEnumMemberText(E{});
    static constexpr std::size_t count = detail::CountEnumMembers(text);
    static constexpr std::array<std::string_view, count> names = detail::SplitEnumMembers<count>(text);
};

template <NamedEnum E>
constexpr std::size_t EnumCount() {
    return EnumTraits<E>::count;
}

template <NamedEnum E>
constexpr int EnumToInt(E value) {
    return static_cast<int>(value);
}

// Exact member name; empty for a value outside 0..N-1.
template <NamedEnum E>
constexpr std::string_view EnumName(E value) {
    auto i = static_cast<long long>(value);
    if (i < 0 || static_cast<std::size_t>(i) >= EnumTraits<E>::count) return {};
    return EnumTraits<E>::names[static_cast<std::size_t>(i)];
}

// Every member in value order.
template <NamedEnum E>
constexpr std::array<E, EnumTraits<E>::count> EnumValues() {
    std::array<E, EnumTraits<E>::count> values{};
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = static_cast<E>(i);
    return values;
}

// Exact, case-sensitive; `out` is left alone when nothing matches.
template <NamedEnum E>
constexpr bool TryParseEnum(std::string_view name, E& out) {
    const auto& names = EnumTraits<E>::names;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) {
            out = static_cast<E>(i);
            return true;
        }
    }
    return false;
}

// Accepts only 0..N-1; `out` is left alone otherwise.
template <NamedEnum E>
constexpr bool TryEnumFromInt(long long value, E& out) {
    if (value < 0 || static_cast<unsigned long long>(value) >= EnumTraits<E>::count) return false;
    out = static_cast<E>(value);
    return true;
}

}  // namespace engine
