// Colours as HTML strings: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" and the
// basic colour names, both ways.
#pragma once

#include <string>
#include <string_view>

#include "engine/math/Math.h"

namespace engine {

struct ColorUtility {
    // Hex digits and names in either case. On failure `out` is left as it was:
    // partial or unknown input is never guessed at.
    static bool TryParseHtmlString(std::string_view text, Color& out);
    // Six upper-case hex digits, no '#'.
    static std::string ToHtmlStringRGB(Color c);
    // Eight upper-case hex digits, no '#'.
    static std::string ToHtmlStringRGBA(Color c);
};

}  // namespace engine
