// A text label. Layout is fixed-pitch and headless: every character advances
// GlyphAdvance(size) and every line is LineHeight(size) tall, by the largest
// size on the line. Each displayed character makes one quad (4 vertices),
// spaces, line feeds and carriage returns included (those two with zero
// width); rich-text tags make none. Lines wrap at the label width (at the last
// space, or between characters when a word is longer than the line) and,
// with vertical truncation, lines that do not fit under the label's height
// are dropped with their glyphs.
//
// Rich text knows <b>, <i>, <size=N>, <color=name|#RRGGBB|#RRGGBBAA> and
// <material=...>, each closed by its own end tag; anything else, and an end
// tag with no open tag, is drawn as written.
#pragma once

#include <string>
#include <vector>

#include "engine/data/Enum.h"
#include "engine/ui/Graphic.h"

namespace engine {

PP_ENUM(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
        LowerCenter, LowerRight);
PP_ENUM(HorizontalWrapMode, Wrap, Overflow);
PP_ENUM(VerticalWrapMode, Truncate, Overflow);
PP_ENUM(FontStyle, Normal, Bold, Italic, BoldAndItalic);

class Text : public Graphic {
public:
    static float GlyphAdvance(float fontSize) { return fontSize * 0.5f; }
    static float LineHeight(float fontSize, float lineSpacing) { return fontSize * lineSpacing; }

    const std::string& text() const { return text_; }
    void SetText(std::string s);
    int fontSize() const { return fontSize_; }
    // Negative sizes log an error and are ignored.
    void SetFontSize(int size);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a);
    bool supportRichText() const { return richText_; }
    void SetSupportRichText(bool on);
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float s);
    HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
    void SetHorizontalOverflow(HorizontalWrapMode m);
    VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
    void SetVerticalOverflow(VerticalWrapMode m);
    // Stored for scene data; the fixed-pitch layout does not use them.
    FontStyle fontStyle = FontStyle::Normal;
    std::string font;
    bool resizeTextForBestFit = false;

    // One laid-out line: its glyphs (quads) and its box in local space.
    struct Line {
        int startGlyph = 0;
        int glyphCount = 0;
        float top = 0;
        float height = 0;
        float width = 0;  // up to the end of its last non-space character
    };
    // As of the last layout (rebuilt first when dirty).
    const std::vector<Line>& lines();
    int lineCount() { return static_cast<int>(lines().size()); }
    // Glyphs laid out (quads before any mesh modifier ran).
    int glyphCount();
    // Width of the widest line when nothing wraps.
    float preferredWidth() const;
    // Height of all lines wrapped at the current width, none dropped.
    float preferredHeight() const;

protected:
    // The string the glyphs come from; the label's own text by default.
    virtual std::string DisplayedText() const { return text_; }
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    std::string text_;
    int fontSize_ = 14;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool richText_ = true;
    float lineSpacing_ = 1;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
    std::vector<Line> lines_;
    int glyphCount_ = 0;
};

}  // namespace engine
