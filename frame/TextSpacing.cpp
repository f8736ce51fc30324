/*
 * Spreads the letters of a Text sideways by moving the vertices of its mesh. ModifyMesh splits the
 * text into lines and gives each line a range of the vertex stream, six vertices per character. It
 * then shifts each character by Spacing times a step count that depends on the alignment, and
 * writes it back. Each range starts where the one before it ended, so a wrong length for one line
 * would shift all later ones.
 */
#include "frame/TextSpacing.h"

#include <string>
#include <vector>

#include "engine/ui/Text.h"

namespace {

enum class HAlign { Left, Center, Right };

// Only the horizontal part of the anchor matters, since the spacing moves x alone.
HAlign AlignOf(engine::TextAnchor a) {
    using engine::TextAnchor;
    switch (a) {
        case TextAnchor::UpperLeft:
        case TextAnchor::MiddleLeft:
        case TextAnchor::LowerLeft:
            return HAlign::Left;
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter:
            return HAlign::Center;
        default:
            return HAlign::Right;
    }
}

std::vector<std::string> SplitLines(const std::string& s) {
    std::vector<std::string> out(1);
    for (char ch : s) {
        if (ch == '\n') out.emplace_back();
        else out.back() += ch;
    }
    return out;
}

}  // namespace

void TextSpacing::ModifyMesh(engine::VertexHelper& vh) {
    if (!isActiveAndEnabled() || vh.currentVertCount() == 0) return;
    auto* text = GetComponent<engine::Text>();
    if (!text) {
        engine::LogError("Missing Text component");
        return;
    }
    HAlign align = AlignOf(text->alignment());

    std::vector<engine::UIVertex> stream;
    vh.GetUIVertexStream(stream);
    const int streamCount = static_cast<int>(stream.size());
    const int meshCount = vh.currentVertCount();

    std::vector<std::string> texts = SplitLines(text->text());
    const int lineCount = static_cast<int>(texts.size());
    std::vector<Line> lines;
    lines.reserve(texts.size());
    for (int i = 0; i < lineCount; ++i) {
        int length = static_cast<int>(texts[i].size());
        // Every line but the last also carries its line feed's quad; line 0 always does.
        if (i == 0) lines.emplace_back(0, length + 1);
        else lines.emplace_back(lines[i - 1].EndVertexIndex + 1, length + (i == lineCount - 1 ? 0 : 1));
    }

    for (int li = 0; li < lineCount; ++li) {
        const Line& line = lines[li];
        const int s = line.StartVertexIndex;
        int c = line.EndVertexIndex - s;
        // A last line below others has no line feed quad; six more make its c equal that of an
        // earlier line of the same length.
        if (li == lineCount - 1) c += 6;
        for (int j = s; j <= line.EndVertexIndex; ++j) {
            if (j < 0 || j >= streamCount) continue;
            float steps = 0;
            switch (align) {
                case HAlign::Left:
                    // Vertices 0 to 5 of the line get 0 steps, 6 to 11 get 1.
                    steps = static_cast<float>((j - s) / 6);
                    break;
                case HAlign::Right:
                    // With c = 17 the first three quads get -1, 0 and 1 steps.
                    steps = static_cast<float>((j - c - s) / 6 + 1);
                    break;
                case HAlign::Center: {
                    // With c = 17 the first two quads get -0.5 and 0.5; with c = 23 the first
                    // three get -1, 0 and 1, so both spread around the middle.
                    float h = (c / 6) % 2 == 0 ? 0.5f : 0.0f;
                    steps = static_cast<float>((j - s) / 6 - c / 12) + h;
                    break;
                }
            }
            engine::UIVertex vt = stream[j];
            vt.position.x += Spacing * steps;
            stream[j] = vt;
            // Stream and mesh number their vertices differently; a result outside the mesh is
            // skipped.
            int mesh = engine::VertexHelper::StreamToMeshIndex(j);
            if (mesh >= 0 && mesh < meshCount) vh.SetUIVertex(vt, mesh);
        }
    }
}
