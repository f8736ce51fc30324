// Numbers from files: range-checked before any conversion, so a hostile 1e20, 2.5 or -0x80000000 never
// reaches a float-to-int cast (undefined behaviour) or wraps silently.
//
//   int n;
//   if (auto e = JsonToNumber(j, n); e != NumberError::None) Problem("\"frames\" " + DescribeNumberError(e, j));
//   JsonToNumber(j, seconds, 0.0, 3600.0);   // with bounds of its own
#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/data/JsonRead.h"

namespace engine {

enum class NumberError {
    None,
    NotANumber,   // not a JSON number at all
    NotFinite,    // inf or nan (never from parsed text, but from values built in code)
    Fractional,   // has a fraction where an integer is expected
    OutOfRange,   // outside the target type or the given bounds
};

// "is not a number", "is not finite", ...
std::string_view NumberErrorText(NumberError e);

template <class T>
concept JsonNumberTarget = std::is_arithmetic_v<T> && !std::is_same_v<T, bool>;

// Converts a JSON number to T when it lies in [lo, hi]; otherwise leaves `out` alone and says why.
// An integer target takes integral floats (3.0) but not 2.5. A float target takes any finite value
// that fits the bounds (by default the finite range of T).
template <JsonNumberTarget T, class J>
NumberError JsonToNumber(const J& j, T& out, T lo = std::numeric_limits<T>::lowest(), T hi = std::numeric_limits<T>::max()) {
    if (!j.is_number()) return NumberError::NotANumber;
    if constexpr (std::is_integral_v<T>) {
        if (j.is_number_unsigned()) {
            auto u = j.template get<std::uint64_t>();
            if (std::cmp_less(u, lo) || std::cmp_greater(u, hi)) return NumberError::OutOfRange;
            out = static_cast<T>(u);
            return NumberError::None;
        }
        if (j.is_number_integer()) {
            auto s = j.template get<std::int64_t>();
            if (std::cmp_less(s, lo) || std::cmp_greater(s, hi)) return NumberError::OutOfRange;
            out = static_cast<T>(s);
            return NumberError::None;
        }
        double d = j.template get<double>();
        if (!std::isfinite(d)) return NumberError::NotFinite;
        if (std::trunc(d) != d) return NumberError::Fractional;
        // Bounds as doubles: lo is exact for every integer type used here; hi + 1 is a power of two
        // for the type maxima (exact) and exact for any small bound.
        if (d < static_cast<double>(lo) || d >= static_cast<double>(hi) + 1.0) return NumberError::OutOfRange;
        out = static_cast<T>(d);
        return NumberError::None;
    } else {
        double d = j.template get<double>();
        if (!std::isfinite(d)) return NumberError::NotFinite;
        if (d < static_cast<double>(lo) || d > static_cast<double>(hi)) return NumberError::OutOfRange;
        out = static_cast<T>(d);
        return NumberError::None;
    }
}

// "1e+20 is out of range", with a short preview of the value.
template <class J>
std::string DescribeNumberError(NumberError e, const J& j) {
    return JsonPreview(j) + " " + std::string(NumberErrorText(e));
}

}  // namespace engine
