// Stacks the active rect children of its object top-down: from the top
// padding, each at its rect height, `spacing` apart (negative spacing
// overlaps them). Inactive children and children without a rect are
// skipped. Children get top-left anchors; across, they sit inside the
// padding by the alignment's horizontal part, and the whole block shifts
// down by its vertical part of the space left over (or up, when it is
// short of space). With child control on an axis a forced expand
// stretches the children: across to the padded width, down to share the
// surplus height. Without layout elements a child's preferred size is its
// current size.
//
// The layout runs again when a child is added, removed, switched on or off
// or resized, or the group's own size or settings change, in the UI layout
// pass before the next frame's pointer events and drawing (see
// LayoutRebuilder); ForceRebuildLayoutImmediate does it at once.
#pragma once

#include <vector>

#include "engine/asset/Registry.h"
#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace engine {

// Inner margins of a layout, in canvas units.
struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
    bool operator==(const RectOffset&) const = default;
};

// {"left", "right", "top", "bottom"} (absent keys are 0) or [left, right, top, bottom].
template <>
struct FieldCodec<RectOffset> {
    static bool Read(RectOffset& v, const Json& j, ReadContext& ctx);
    static void Copy(const RectOffset& s, RectOffset& d, const CopyContext&) { d = s; }
    static Json Write(const RectOffset& v);
};

class VerticalLayoutGroup : public Component {
public:
    RectOffset padding;
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    // Lays the children out now.
    void SetLayout();
    // Padding, the active children's heights and the spacing between them;
    // the widest active child plus the side padding across.
    float PreferredHeight() const;
    float PreferredWidth() const;
    int layoutCount() const { return layoutCount_; }

    // Gives the object rect data.
    void Awake() override;
    // Joins the layout pass.
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class LayoutRebuilder;
    // What the last layout saw; the pass lays out again when it differs.
    std::vector<double> Signature() const;
    std::vector<double> seen_;
    int layoutCount_ = 0;
};

}  // namespace engine
