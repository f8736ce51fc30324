// Dotted version numbers ("1.2.0"), compared part by part as numbers, so
// 1.10 is newer than 1.9 and 1.2 equals 1.2.0.
#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Version {
    static constexpr int kMaxParts = 8;

    std::vector<int> parts;

    // Digits separated by single dots, 1..kMaxParts parts of at most 9 digits;
    // surrounding spaces allowed. None for anything else ("1..2", "1.2a", "v1", "").
    static std::optional<Version> Parse(std::string_view text);
    std::string ToString() const;

    // Missing trailing parts count as 0.
    friend std::strong_ordering operator<=>(const Version& a, const Version& b);
    friend bool operator==(const Version& a, const Version& b) { return (a <=> b) == 0; }
};

// Compares two texts; none when either fails to parse.
std::optional<std::strong_ordering> CompareVersions(std::string_view a, std::string_view b);

}  // namespace engine
