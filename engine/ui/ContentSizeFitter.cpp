/*
 * Awake gives the object rect data, and SetLayout then writes the group's preferred width and
 * height into it through the current anchors.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

void ContentSizeFitter::SetLayout() {
    Transform* t = transform();
    VerticalLayoutGroup* group = nullptr;
    // The loop doesn't stop at a match, so with several enabled groups the last one decides the
    // size.
    for (VerticalLayoutGroup* g : gameObject()->GetComponents<VerticalLayoutGroup>())
        if (g->enabled()) group = g;
    if (!group || !t->rect()) return;
    if (horizontalFit != FitMode::Unconstrained)
        RectTransform::SetSizeWithCurrentAnchors(t, RectTransform::Axis::Horizontal, group->PreferredWidth());
    if (verticalFit != FitMode::Unconstrained)
        RectTransform::SetSizeWithCurrentAnchors(t, RectTransform::Axis::Vertical, group->PreferredHeight());
}

void ContentSizeFitter::Awake() { transform()->EnsureRect(); }

}  // namespace engine
