/*
 * Escapes and splits text, and converts doubles with to_chars and from_chars, which ignore the
 * process locale. The functions share no state and can be called in any order; failures come back
 * as an empty string or no value, without a log line.
 */
#include "engine/text/Strings.h"

#include <charconv>
#include <cmath>

namespace engine {

namespace {

bool Unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

std::string_view Trim(std::string_view s) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

std::string EscapeUri(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // char may be signed; unsigned, a byte such as 0xC3 indexes the digit table with 12 and 3
        // and gives "%C3".
        auto c = static_cast<unsigned char>(ch);
        if (Unreserved(c)) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

std::vector<std::string> SplitKeepEmpty(std::string_view text, std::string_view separator) {
    // An empty separator would be found at the same place forever, and the loop would not end.
    if (separator.empty()) return {std::string(text)};
    std::vector<std::string> out;
    std::size_t from = 0;
    for (;;) {
        std::size_t at = text.find(separator, from);
        if (at == std::string_view::npos) break;
        out.emplace_back(text.substr(from, at - from));
        from = at + separator.size();
    }
    // The rest after the last separator is a field even when empty: "a#" split at "#" gives "a"
    // and "".
    out.emplace_back(text.substr(from));
    return out;
}

std::string FormatFloat(double value) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, end) : std::string();
}

std::string FormatFloat(double value, int decimals) {
    if (decimals < 0) decimals = 0;
    // The clamp also bounds the length: the largest double has 309 digits before the point, plus
    // sign, point and 17 decimals.
    if (decimals > 17) decimals = 17;
    // Large enough for any double in fixed notation with 17 decimals.
    char buf[400];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    return ec == std::errc() ? std::string(buf, end) : std::string();
}

std::optional<double> ParseFloat(std::string_view text) {
    text = Trim(text);
    // from_chars takes no '+', but data files may write one.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // Without this, "+-5" would lose its plus and read as -5.
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    double v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::general);
    // "1,5" stops at the comma, so the end check refuses it; from_chars accepts "inf" and "nan",
    // so finiteness is tested apart.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace engine
