/*
 * Runs vertical layout groups and the size fitters beside them, either for a whole subtree on
 * demand or for registered groups whose signature differs from the one stored at their last run.
 * Both paths end in Rebuild and work from the deepest objects upwards, since a parent's layout
 * depends on its children's sizes.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

namespace {

// Counts the object itself, so a root gives 1 and its child 2.
int Depth(const GameObject* o) {
    int d = 0;
    for (; o; o = o->parent()) ++d;
    return d;
}

void RebuildSubtree(GameObject* o) {
    // An inactive object ends the descent, so its whole subtree is left as it is.
    if (!o->activeInHierarchy()) return;
    for (const auto& c : o->children()) RebuildSubtree(c.get());
    for (VerticalLayoutGroup* g : o->GetComponents<VerticalLayoutGroup>())
        if (g->enabled()) LayoutRebuilder::Rebuild(g);
}

}  // namespace

LayoutRebuilder& LayoutRebuilder::Get() { return Engine::Current().GetService<LayoutRebuilder>(); }
LayoutRebuilder* LayoutRebuilder::Find() {
    return Engine::HasCurrent() ? Engine::Current().FindService<LayoutRebuilder>() : nullptr;
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(Transform* rect) {
    if (!rect || !rect->rect()) {
        LogError(std::string("LayoutRebuilder.ForceRebuildLayoutImmediate: ") +
                 (rect ? "'" + rect->gameObject()->name() + "' has no rect" : "no rect given") + "; ignored");
        return;
    }
    RebuildSubtree(rect->gameObject());
}

void LayoutRebuilder::Register(VerticalLayoutGroup* g) {
    // Removing the group before adding it keeps one entry however often it registers; refs that no
    // longer resolve go at the same time.
    std::erase_if(groups_, [g](const Ref<VerticalLayoutGroup>& r) { return !r || r.Get() == g; });
    groups_.emplace_back(g);
}

void LayoutRebuilder::Unregister(VerticalLayoutGroup* g) {
    std::erase_if(groups_, [g](const Ref<VerticalLayoutGroup>& r) { return !r || r.Get() == g; });
}

void LayoutRebuilder::Rebuild(VerticalLayoutGroup* g) {
    for (ContentSizeFitter* f : g->gameObject()->GetComponents<ContentSizeFitter>())
        if (f->enabled()) f->SetLayout();
    g->SetLayout();
    // Taken after both layouts have run, so the changes they make themselves do not count as new
    // input in the next pass.
    g->seen_ = g->Signature();
}

void LayoutRebuilder::RebuildDirty() {
    // Due groups are copied out first, so a layout that registers or unregisters groups cannot
    // disturb the loop over groups_.
    std::vector<std::pair<int, Ref<VerticalLayoutGroup>>> due;
    for (const auto& r : groups_) {
        VerticalLayoutGroup* g = r.Get();
        if (g && g->isActiveAndEnabled() && g->Signature() != g->seen_) due.emplace_back(Depth(g->gameObject()), r);
    }
    // Deepest first: a parent list reads the heights its nested lists just fitted.
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    // Each ref is resolved again because an earlier rebuild may have removed the group.
    for (auto& [depth, r] : due)
        if (VerticalLayoutGroup* g = r.Get()) Rebuild(g);
}

}  // namespace engine
