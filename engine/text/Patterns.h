// The few regular expressions the game applies to text from servers and
// store pages, over std::regex. Inputs longer than kPatternInputCap are
// refused with a log line (the standard library's matcher recurses per
// character), and the helpers then return their empty result.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

inline constexpr std::size_t kPatternInputCap = 8 * 1024;

struct LinkTag {
    std::string href;
    std::string text;  // inner text as written, tags included
};

// Every <a ... href="..."> ... </a> in order (tag names case-insensitive,
// single or double quotes).
std::vector<LinkTag> FindLinkTags(std::string_view html);

// Removes every "<...>" tag ("<[^>]+>"); a lone '<' or '>' stays. Over the cap
// the text comes back empty.
std::string StripTags(std::string_view html);

// The first dotted version number ("\d+(\.\d+)+") in the text, e.g. from
// "Version 1.2.3 (build 7)" gives "1.2.3".
std::optional<std::string> FindVersion(std::string_view text);

}  // namespace engine
