/*
 * Turns a label's string into quads in three steps. Shape decodes the UTF-8 and strips rich-text
 * tags into a flat glyph list, BreakLines groups indices into that list as lines, and
 * OnPopulateMesh drops, aligns and emits them. The setters only mark the vertices dirty when
 * something changes; lines() and glyphCount() rebuild first, so they match the current settings.
 * The preferred sizes run the first two steps on their own and leave the stored layout alone.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/math/ColorUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// One displayed character with the size and colour in force where it stood, so later steps need no
// tag state.
struct Glyph {
    char32_t c;
    float size;
    Color color;
    float advance;
};

// Holds indices into the glyph vector rather than copies, so it is only meaningful beside the
// vector it was built from.
struct LaidLine {
    std::vector<int> glyphs;
    float height = 0;
    float width = 0;
};

constexpr char32_t kReplacement = 0xFFFD;
// Tags longer than this are text, so a stray '<' never swallows a paragraph.
constexpr std::size_t kMaxTagLength = 128;

// Malformed input never fails: a bad byte becomes one replacement character and decoding resumes
// at the very next byte. For example E2 82 followed by 'A' gives two replacements and then the
// 'A'.
std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the sequence length; 0 marks a stray continuation byte or
        // an invalid lead. The length check below keeps a sequence cut off at the end from being
        // read past the string.
        int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            auto cb = static_cast<unsigned char>(s[i + k]);
            if ((cb >> 6) != 2) {
                ok = false;
                break;
            }
            // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
            c = (c << 6) | (cb & 0x3F);
        }
        if (!ok) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<std::size_t>(len);
    }
    return out;
}

bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == 0x3000; }

bool ParseTagColor(std::u32string_view v, Color& out) {
    // One pair of matching quotes is removed, so "red" in quotes and bare red read the same.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    std::string ascii;
    for (char32_t c : v) {
        if (c >= 0x80) return false;
        ascii.push_back(static_cast<char>(c));
    }
    return ColorUtility::TryParseHtmlString(ascii, out);
}

bool ParseTagSize(std::u32string_view v, float& out) {
    std::string ascii;
    for (char32_t c : v) {
        if (c > 127) return false;
        ascii.push_back(static_cast<char>(c));
    }
    float f = 0;
    auto [end, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), f);
    // The whole text must be a number, so "12px" is refused. from_chars also accepts "inf" and
    // "nan"; the finite test stops the first, and !(f > 0) is true for NaN as well as for zero and
    // negatives.
    if (ec != std::errc() || end != ascii.data() + ascii.size() || !(f > 0) || !std::isfinite(f))
        return false;
    out = f;
    return true;
}

// Sizes and colours are stacks whose top is in force, so an end tag restores the enclosing value.
// Bold, italic and material are only depth counts, used to tell whether an end tag has something
// to close. The kinds are independent, so tags of different kinds may overlap without nesting.
struct RichState {
    int bold = 0, italic = 0, material = 0;
    std::vector<float> sizes;
    std::vector<Color> colors;
};

// Applies the tag when it is one the layout knows (and, for an end tag, one
// that is open); false leaves it to be drawn as text.
bool ApplyTag(std::u32string_view tag, RichState& st) {
    // Matches "key=" and yields what follows; a bare key with no '=' does not match.
    auto value = [&](std::u32string_view key, std::u32string_view& v) {
        if (tag.size() <= key.size() || tag.substr(0, key.size()) != key || tag[key.size()] != '=')
            return false;
        v = tag.substr(key.size() + 1);
        return true;
    };
    std::u32string_view v;
    // The comma expressions change the state and then yield true.
    if (tag == U"b") return ++st.bold, true;
    if (tag == U"i") return ++st.italic, true;
    if (tag == U"/b") return st.bold > 0 ? (--st.bold, true) : false;
    if (tag == U"/i") return st.italic > 0 ? (--st.italic, true) : false;
    if (tag == U"/size") return st.sizes.empty() ? false : (st.sizes.pop_back(), true);
    if (tag == U"/color") return st.colors.empty() ? false : (st.colors.pop_back(), true);
    if (tag == U"/material") return st.material > 0 ? (--st.material, true) : false;
    if (value(U"size", v)) {
        float f;
        if (!ParseTagSize(v, f)) return false;
        st.sizes.push_back(f);
        return true;
    }
    if (value(U"color", v)) {
        Color c;
        if (!ParseTagColor(v, c)) return false;
        st.colors.push_back(c);
        return true;
    }
    if (value(U"material", v)) return ++st.material, true;
    return false;
}

// Tags are consumed here and leave no glyph, so glyph indices do not line up with positions in the
// source string.
std::vector<Glyph> Shape(const std::string& source, bool rich, float baseSize, Color baseColor) {
    std::u32string s = DecodeUtf8(source);
    std::vector<Glyph> out;
    out.reserve(s.size());
    RichState st;
    for (std::size_t i = 0; i < s.size(); ++i) {
        char32_t c = s[i];
        if (rich && c == '<') {
            std::size_t close = std::u32string::npos;
            // Looks for the closing bracket within the length limit. Another '<' ends the search,
            // so in "a<<b>" the first '<' is drawn and the second still opens a tag.
            for (std::size_t k = i + 1; k < s.size() && k - i <= kMaxTagLength; ++k) {
                if (s[k] == '<') break;
                if (s[k] == '>') {
                    close = k;
                    break;
                }
            }
            if (close != std::u32string::npos &&
                ApplyTag(std::u32string_view(s).substr(i + 1, close - i - 1), st)) {
                // The loop's own increment then steps past the '>'. When the tag is refused, only
                // the '<' is emitted below and the rest follows as ordinary characters.
                i = close;
                continue;
            }
        }
        float size = st.sizes.empty() ? baseSize : st.sizes.back();
        Color color = st.colors.empty() ? baseColor : st.colors.back();
        float adv = (c == '\n' || c == '\r') ? 0.0f : Text::GlyphAdvance(size);
        out.push_back({c, size, color, adv});
    }
    return out;
}

// Greedy line breaking in one pass, with x as the advance used so far on the open line. With wrap
// false only line feeds break, and width is ignored.
std::vector<LaidLine> BreakLines(const std::vector<Glyph>& g, bool wrap, float width, float baseSize,
                                 float spacing) {
    std::vector<LaidLine> lines;
    LaidLine cur;
    float x = 0;
    auto finish = [&](LaidLine& line) {
        float maxSize = 0, pen = 0;
        bool any = false;
        for (int i : line.glyphs) {
            maxSize = std::max(maxSize, g[i].size);
            any = true;
            pen += g[i].advance;
            // Width stops at the last non-space glyph, so trailing spaces do not shift centred or
            // right-aligned lines, while leading spaces do count.
            if (!IsSpace(g[i].c)) line.width = pen;
        }
        // A line without glyphs has no size of its own and takes the label's base size.
        line.height = Text::LineHeight(any ? maxSize : baseSize, spacing);
        lines.push_back(std::move(line));
        line = LaidLine{};
    };
    for (int i = 0; i < static_cast<int>(g.size()); ++i) {
        const Glyph& gl = g[i];
        if (gl.c == '\n') {
            // The line feed stays on the line it ends, which keeps its quad and gives a blank line
            // a glyph to take its height from.
            cur.glyphs.push_back(i);
            finish(cur);
            x = 0;
            continue;
        }
        // Spaces never cause a wrap; they hang past the edge. The test for a non-empty line lets a
        // glyph wider than the label stand alone instead of producing empty lines forever before
        // it. The small tolerance absorbs rounding in the summed advances.
        if (wrap && !IsSpace(gl.c) && x + gl.advance > width + 1e-3f && !cur.glyphs.empty()) {
            int split = -1;
            for (int k = static_cast<int>(cur.glyphs.size()) - 1; k >= 0; --k)
                if (IsSpace(g[cur.glyphs[k]].c)) {
                    split = k;
                    break;
                }
            // The space stays on the finished line and the unfinished word moves down. At advance
            // 7 and width 30, "ab cde" overflows at 'd' (28 + 7): "ab " is finished, 'c' is
            // carried over with x = 7, and 'd' follows it. Without a space the tail is empty and
            // the break falls right before the current glyph.
            std::vector<int> tail;
            if (split >= 0) {
                tail.assign(cur.glyphs.begin() + split + 1, cur.glyphs.end());
                cur.glyphs.resize(static_cast<std::size_t>(split + 1));
            }
            finish(cur);
            cur.glyphs = std::move(tail);
            x = 0;
            for (int k : cur.glyphs) x += g[k].advance;
        }
        cur.glyphs.push_back(i);
        x += gl.advance;
    }
    // Text ending in a line feed gets one more, empty line, so "a" plus a line feed counts as two.
    // Empty text has no lines.
    if (!cur.glyphs.empty() || (!g.empty() && g.back().c == '\n')) finish(cur);
    return lines;
}

// Relies on TextAnchor being declared row by row, left to right. MiddleRight is 5, giving h = 2 *
// 0.5 = 1 and v = 1 * 0.5 = 0.5.
void AlignmentFactors(TextAnchor a, float& h, float& v) {
    int i = static_cast<int>(a);
    h = (i % 3) * 0.5f;
    v = (i / 3) * 0.5f;
}

}  // namespace

void Text::SetText(std::string s) {
    if (s == text_) return;
    text_ = std::move(s);
    SetVerticesDirty();
}

void Text::SetFontSize(int size) {
    if (size < 0) {
        LogError("Text.fontSize cannot be negative (" + std::to_string(size) + ")");
        return;
    }
    if (size == fontSize_) return;
    fontSize_ = size;
    SetVerticesDirty();
}

void Text::SetAlignment(TextAnchor a) {
    if (a == alignment_) return;
    alignment_ = a;
    SetVerticesDirty();
}

void Text::SetSupportRichText(bool on) {
    if (on == richText_) return;
    richText_ = on;
    SetVerticesDirty();
}

void Text::SetLineSpacing(float s) {
    // NaN compares unequal to everything, so the finite test is what keeps it out.
    if (s == lineSpacing_ || !std::isfinite(s)) return;
    lineSpacing_ = s;
    SetVerticesDirty();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode m) {
    if (m == horizontalOverflow_) return;
    horizontalOverflow_ = m;
    SetVerticesDirty();
}

void Text::SetVerticalOverflow(VerticalWrapMode m) {
    if (m == verticalOverflow_) return;
    verticalOverflow_ = m;
    SetVerticesDirty();
}

const std::vector<Text::Line>& Text::lines() {
    RebuildIfNeeded();
    return lines_;
}

int Text::glyphCount() {
    RebuildIfNeeded();
    return glyphCount_;
}

float Text::preferredWidth() const {
    auto g = Shape(DisplayedText(), richText_, static_cast<float>(fontSize_), color());
    float w = 0;
    for (const auto& l : BreakLines(g, false, 0, static_cast<float>(fontSize_), lineSpacing_))
        w = std::max(w, l.width);
    return w;
}

float Text::preferredHeight() const {
    auto g = Shape(DisplayedText(), richText_, static_cast<float>(fontSize_), color());
    // Without a rect the width is 0, so in Wrap mode visible glyphs of positive advance end up on
    // separate lines.
    float width = transform()->rect() ? RectTransform::Width(transform()) : 0;
    float h = 0;
    for (const auto& l : BreakLines(g, horizontalOverflow_ == HorizontalWrapMode::Wrap, width,
                                    static_cast<float>(fontSize_), lineSpacing_))
        h += l.height;
    return h;
}

void Text::OnPopulateMesh(VertexHelper& vh) {
    lines_.clear();
    glyphCount_ = 0;
    Rect r = RectTransform::GetRect(transform());
    float base = static_cast<float>(fontSize_);
    auto glyphs = Shape(DisplayedText(), richText_, base, color());
    auto laid =
        BreakLines(glyphs, horizontalOverflow_ == HorizontalWrapMode::Wrap, r.width, base, lineSpacing_);
    // Keeps whole lines from the top and stops at the first that does not fit, even if a later one
    // would. With height 30 and lines of 14, two are kept (28) and the third (42) is dropped.
    if (verticalOverflow_ == VerticalWrapMode::Truncate) {
        float used = 0;
        std::size_t keep = 0;
        while (keep < laid.size() && used + laid[keep].height <= r.height + 1e-3f)
            used += laid[keep++].height;
        laid.resize(keep);
    }
    float total = 0;
    for (const auto& l : laid) total += l.height;
    float hf, vf;
    AlignmentFactors(alignment_, hf, vf);
    // The total covers only the kept lines, so truncated text is still aligned by what is shown.
    // In the example above, middle alignment starts (30 - 28) * 0.5 = 1 below the top edge. When
    // overflowing text is taller than the label the difference is negative, and middle alignment
    // spills equally above and below.
    float top = r.yMax() - (r.height - total) * vf;
    for (const auto& l : laid) {
        // The count is read before this line's glyphs are added, so it is the index of the line's
        // first quad.
        Line info{glyphCount_, static_cast<int>(l.glyphs.size()), top, l.height, l.width};
        float pen = r.xMin() + (r.width - l.width) * hf;
        for (int i : l.glyphs) {
            const Glyph& g = glyphs[i];
            // Glyphs hang from the line's top, so mixed sizes share their upper edge, and line
            // spacing moves lines apart without stretching the quads.
            float x0 = pen, x1 = pen + g.advance, y0 = top - g.size, y1 = top;
            vh.AddQuad({{x0, y1, 0}, g.color, {0, 1}}, {{x1, y1, 0}, g.color, {1, 1}},
                       {{x1, y0, 0}, g.color, {1, 0}}, {{x0, y0, 0}, g.color, {0, 0}});
            pen = x1;
            ++glyphCount_;
        }
        lines_.push_back(info);
        top -= l.height;
    }
}

}  // namespace engine
