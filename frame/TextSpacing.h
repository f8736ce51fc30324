// Adds letter spacing to an interface text by moving its glyph vertices,
// keeping the text's horizontal alignment.
#pragma once

#include "engine/core/Core.h"
#include "engine/ui/VertexHelper.h"

class TextSpacing : public engine::Component, public engine::IMeshModifier {
public:
    // One line of the text as a run of triangle-stream vertices (6 per character).
    struct Line {
        int StartVertexIndex = 0;
        int EndVertexIndex = 0;
        int VertexCount = 0;
        Line(int startVertexIndex, int length)
            : StartVertexIndex(startVertexIndex),
              EndVertexIndex(startVertexIndex + length * 6 - 1),
              VertexCount(length * 6) {}
    };

    // In the text's units per character step.
    float Spacing = 1;

    void ModifyMesh(engine::VertexHelper& vh) override;
};
