/*
 * Applies three fixed regular expressions to text of bounded length. Each public function checks
 * the cap first, then matches with a pattern compiled on first use and kept for later calls.
 */
#include "engine/text/Patterns.h"

#include <regex>

#include "engine/log/Log.h"

namespace engine {

namespace {

bool WithinCap(std::string_view text, const char* who) {
    if (text.size() <= kPatternInputCap) return true;
    LogError(std::string(who) + ": text of " + std::to_string(text.size()) + " bytes is over the limit of " +
             std::to_string(kPatternInputCap));
    return false;
}

const std::regex& LinkPattern() {
    // Group 1 is a double-quoted address, group 2 a single-quoted one, group 3 the inner text. The
    // lazy repeat ends the inner text at the first closing tag, so two links in a row stay two
    // matches.
    static const std::regex re(R"re(<a\s[^>]*?href\s*=\s*(?:"([^"]*)"|'([^']*)')[^>]*>([\s\S]*?)</a\s*>)re",
                               std::regex::ECMAScript | std::regex::icase);
    return re;
}

const std::regex& TagPattern() {
    static const std::regex re("<[^>]+>");
    return re;
}

const std::regex& VersionPattern() {
    // At least one dot is required, so a bare "7" is passed over.
    static const std::regex re(R"(\d+(?:\.\d+)+)");
    return re;
}

}  // namespace

std::vector<LinkTag> FindLinkTags(std::string_view html) {
    std::vector<LinkTag> out;
    if (!WithinCap(html, "FindLinkTags")) return out;
    using It = std::string_view::const_iterator;
    for (std::regex_iterator<It> it(html.begin(), html.end(), LinkPattern()), end; it != end; ++it) {
        const auto& m = *it;
        // Only one quote group takes part in a match; testing matched instead of emptiness lets
        // href="" count as found.
        out.push_back({m[1].matched ? m[1].str() : m[2].str(), m[3].str()});
    }
    return out;
}

std::string StripTags(std::string_view html) {
    if (!WithinCap(html, "StripTags")) return {};
    std::string out;
    std::regex_replace(std::back_inserter(out), html.begin(), html.end(), TagPattern(), "");
    return out;
}

std::optional<std::string> FindVersion(std::string_view text) {
    if (!WithinCap(text, "FindVersion")) return std::nullopt;
    std::match_results<std::string_view::const_iterator> m;
    if (!std::regex_search(text.begin(), text.end(), m, VersionPattern())) return std::nullopt;
    return m.str();
}

}  // namespace engine
