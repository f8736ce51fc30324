/*
 * Converts between colour text and Color values. Text with a leading # goes to the hex parser and
 * other text is looked up in a fixed name table; the way back goes through 8-bit channels. The
 * strings produced carry no #, so one must be put in front before they can be parsed again.
 */
#include "engine/math/ColorUtility.h"

#include <array>
#include <cstdint>
#include <cstdio>

namespace engine {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Only `a` is lowered, so `b` must already be lower case, as the table's names are.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != b[i]) return false;
    return true;
}

bool ParseHex(std::string_view digits, Color& out) {
    std::size_t n = digits.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return false;
    bool shortForm = n <= 4;
    std::size_t channels = shortForm ? n : n / 2;
    // Alpha starts at 255, so the 3 and 6 digit forms come out opaque.
    std::array<int, 4> v = {0, 0, 0, 255};
    for (std::size_t k = 0; k < channels; ++k) {
        if (shortForm) {
            int d = HexDigit(digits[k]);
            if (d < 0) return false;
            // Multiplying by 17 repeats the digit: 8 becomes 136, which is 0x88, and f becomes
            // 255.
            v[k] = d * 17;
        } else {
            int hi = HexDigit(digits[2 * k]), lo = HexDigit(digits[2 * k + 1]);
            if (hi < 0 || lo < 0) return false;
            v[k] = hi * 16 + lo;
        }
    }
    // Written only once all digits have been read, so a bad digit leaves `out` unchanged.
    out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
    return true;
}

struct Named {
    std::string_view name;
    std::uint32_t rgb;
};

// "gray" is kept beside "grey": text colour tags have always taken both.
constexpr Named kNames[] = {
    {"red", 0xff0000},      {"cyan", 0x00ffff},   {"blue", 0x0000ff},   {"darkblue", 0x0000a0},
    {"lightblue", 0xadd8e6}, {"purple", 0x800080}, {"yellow", 0xffff00}, {"lime", 0x00ff00},
    {"fuchsia", 0xff00ff},  {"white", 0xffffff},  {"silver", 0xc0c0c0}, {"grey", 0x808080},
    {"gray", 0x808080},     {"black", 0x000000},  {"orange", 0xffa500}, {"brown", 0xa52a2a},
    {"maroon", 0x800000},   {"green", 0x008000},  {"olive", 0x808000},  {"navy", 0x000080},
    {"teal", 0x008080},     {"aqua", 0x00ffff},   {"magenta", 0xff00ff},
};

std::string Hex(Color c, bool alpha) {
    Color32 b = Color32::FromColor(c);
    // Room for eight digits and the terminating zero.
    char buf[9];
    if (alpha)
        std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", b.r, b.g, b.b, b.a);
    else
        std::snprintf(buf, sizeof buf, "%02X%02X%02X", b.r, b.g, b.b);
    return buf;
}

}  // namespace

bool ColorUtility::TryParseHtmlString(std::string_view text, Color& out) {
    // front() below needs at least one character.
    if (text.empty()) return false;
    if (text.front() == '#') return ParseHex(text.substr(1), out);
    for (const auto& n : kNames)
        if (SameName(text, n.name)) {
            // The table packs red, green and blue from the high byte down: orange, 0xffa500,
            // splits into 255, 165 and 0, giving about (1, 0.647, 0) with full alpha.
            out = {((n.rgb >> 16) & 255) / 255.0f, ((n.rgb >> 8) & 255) / 255.0f, (n.rgb & 255) / 255.0f, 1};
            return true;
        }
    return false;
}

std::string ColorUtility::ToHtmlStringRGB(Color c) { return Hex(c, false); }

std::string ColorUtility::ToHtmlStringRGBA(Color c) { return Hex(c, true); }

}  // namespace engine
