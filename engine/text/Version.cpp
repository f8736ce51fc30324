/*
 * Reads dotted numbers into a list of ints and orders two such lists from the first part on.
 * CompareVersions parses both texts and compares only if both succeed.
 */
#include "engine/text/Version.h"

#include <algorithm>

namespace engine {

std::optional<Version> Version::Parse(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    Version v;
    std::size_t i = 0;
    for (;;) {
        std::size_t start = i;
        int value = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            // The tenth digit of a part is refused before it is added, so the largest value is
            // 999999999; leading zeros count as digits too.
            if (i - start == 9) return std::nullopt;  // past what an int holds safely
            value = value * 10 + (text[i] - '0');
            ++i;
        }
        // No digits since the last dot means an empty part, which refuses "", "1..2" and a
        // trailing dot as in "1.".
        if (i == start || static_cast<int>(v.parts.size()) == kMaxParts) return std::nullopt;
        v.parts.push_back(value);
        if (i == text.size()) return v;
        if (text[i] != '.') return std::nullopt;
        ++i;
    }
}

std::string Version::ToString() const {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) out += '.';
        out += std::to_string(parts[i]);
    }
    return out;
}

std::strong_ordering operator<=>(const Version& a, const Version& b) {
    std::size_t n = std::max(a.parts.size(), b.parts.size());
    for (std::size_t i = 0; i < n; ++i) {
        // The shorter list is padded with zeros: 1.2 against 1.2.1 compares 0 with 1 at the third
        // part and is older.
        int x = i < a.parts.size() ? a.parts[i] : 0;
        int y = i < b.parts.size() ? b.parts[i] : 0;
        if (x != y) return x <=> y;
    }
    return std::strong_ordering::equal;
}

std::optional<std::strong_ordering> CompareVersions(std::string_view a, std::string_view b) {
    auto x = Version::Parse(a);
    auto y = Version::Parse(b);
    if (!x || !y) return std::nullopt;
    return *x <=> *y;
}

}  // namespace engine
