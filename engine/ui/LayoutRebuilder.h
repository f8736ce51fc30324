// The layout pass of layout groups and size fitters. It runs at the start
// of each UI layout pass (before pointer events and before drawing): every
// enabled group on an active object whose children, sizes or settings
// changed since it last ran lays out again, deepest first, and the fitters
// follow their groups. ForceRebuildLayoutImmediate does the same at once for
// one element's subtree, whether anything changed or not.
#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace engine {

class VerticalLayoutGroup;

class LayoutRebuilder : public Service {
public:
    explicit LayoutRebuilder(Engine&) {}
    static LayoutRebuilder& Get();
    static LayoutRebuilder* Find();

    // Lays out `rect` and everything under it, children first. A missing
    // element or one without a rect logs an error and does nothing.
    static void ForceRebuildLayoutImmediate(Transform* rect);

    void Register(VerticalLayoutGroup* g);
    void Unregister(VerticalLayoutGroup* g);
    // The pass over groups whose input changed (the UI layer runs it).
    void RebuildDirty();
    // The fitter on the group's object first (the preferred size reads only
    // the children), then the group.
    static void Rebuild(VerticalLayoutGroup* g);

private:
    std::vector<Ref<VerticalLayoutGroup>> groups_;
};

}  // namespace engine
