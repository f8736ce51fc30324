/*
 * Stacks child rects in a column and reports when that has to be done again. LaidOutChildren
 * decides which children count, both for the preferred sizes and for SetLayout. Signature boils
 * the inputs of a layout down to a list of numbers, which the layout pass compares with seen_.
 * Enabling the component clears seen_ and joins that pass; disabling leaves it.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool FieldCodec<RectOffset>::Read(RectOffset& v, const Json& j, ReadContext& ctx) {
    // Parsing goes into a local, so a failed read leaves v untouched, and a key missing from an
    // object becomes 0 instead of keeping its old value.
    RectOffset out;
    int* parts[4] = {&out.left, &out.right, &out.top, &out.bottom};
    if (j.is_array()) {
        if (j.size() != 4) return false;
        for (std::size_t i = 0; i < 4; ++i)
            if (!FieldCodec<int>::Read(*parts[i], j[i], ctx)) return false;
    } else if (j.is_object()) {
        const char* keys[4] = {"left", "right", "top", "bottom"};
        for (std::size_t i = 0; i < 4; ++i)
            if (j.contains(keys[i]) && !FieldCodec<int>::Read(*parts[i], j[keys[i]], ctx)) return false;
    } else {
        return false;
    }
    v = out;
    return true;
}

Json FieldCodec<RectOffset>::Write(const RectOffset& v) {
    return Json{{"left", v.left}, {"right", v.right}, {"top", v.top}, {"bottom", v.bottom}};
}

namespace {

// The pointers are borrowed from the children, so the list must not outlive a change to them.
std::vector<Transform*> LaidOutChildren(const Transform* t) {
    std::vector<Transform*> out;
    for (const auto& c : t->gameObject()->children())
        if (c->activeSelf() && c->transform()->rect()) out.push_back(c->transform());
    return out;
}

// 0, 0.5 or 1 along each axis; y counts from the top.
Vector2 AlignmentOf(TextAnchor a) {
    // Relies on the anchors being numbered row by row in threes: 5 gives 5 % 3 = 2 and 5 / 3 = 1,
    // so (1, 0.5), the right end of the middle row.
    int i = static_cast<int>(a);
    return {static_cast<float>(i % 3) / 2, static_cast<float>(i / 3) / 2};
}

}  // namespace

float VerticalLayoutGroup::PreferredHeight() const {
    auto kids = LaidOutChildren(transform());
    float h = static_cast<float>(padding.vertical());
    for (Transform* k : kids) h += RectTransform::Height(k);
    // The size is unsigned, so subtracting 1 from an empty list would wrap to a huge number.
    if (!kids.empty()) h += spacing * static_cast<float>(kids.size() - 1);
    return h;
}

float VerticalLayoutGroup::PreferredWidth() const {
    float w = 0;
    for (Transform* k : LaidOutChildren(transform())) w = std::max(w, RectTransform::Width(k));
    return w + static_cast<float>(padding.horizontal());
}

void VerticalLayoutGroup::SetLayout() {
    Transform* t = transform();
    if (!t->rect()) return;
    Rect r = RectTransform::GetRect(t);
    auto kids = LaidOutChildren(t);
    std::vector<Vector2> sizes;
    float total = 0;
    for (Transform* k : kids) {
        sizes.push_back(RectTransform::Size(k));
        total += sizes.back().y;
    }
    if (!kids.empty()) total += spacing * static_cast<float>(kids.size() - 1);
    float innerWidth = r.width - static_cast<float>(padding.horizontal());
    float available = r.height - static_cast<float>(padding.vertical());
    Vector2 align = AlignmentOf(childAlignment);
    // Surplus height is either shared out or used for alignment, not both. With 100 available and
    // three children totalling 70, each slot grows by 10 and the block starts at the top padding.
    float extra = childForceExpandHeight && !kids.empty() && available > total
                      ? (available - total) / static_cast<float>(kids.size())
                      : 0;
    float y = static_cast<float>(padding.top) + (extra > 0 ? 0 : (available - total) * align.y);
    for (std::size_t i = 0; i < kids.size(); ++i) {
        float w = childControlWidth && childForceExpandWidth ? innerWidth : sizes[i].x;
        float slot = sizes[i].y + extra;
        // Without height control the child keeps its height and is aligned inside its larger slot.
        float h = childControlHeight ? slot : sizes[i].y;
        float x = static_cast<float>(padding.left) + (innerWidth - w) * align.x;
        RectData& c = *kids[i]->rect();
        c.anchorMin = c.anchorMax = {0, 1};
        c.sizeDelta = {w, h};
        // The anchor is the parent's top-left corner with y pointing up, hence the minus sign.
        // With y = 5, slot 30, height 20, middle alignment and a centred pivot this gives -(5 + 5
        // + 10) = -20.
        c.anchoredPosition = {x + c.pivot.x * w, -(y + (slot - h) * align.y + (1 - c.pivot.y) * h)};
        RectTransform::ApplyLayout(kids[i]);
        y += slot + spacing;
    }
    ++layoutCount_;
}

std::vector<double> VerticalLayoutGroup::Signature() const {
    const Transform* t = transform();
    std::vector<double> s;
    if (!t->rect()) return s;
    Vector2 own = RectTransform::Size(t);
    s = {own.x,
         own.y,
         static_cast<double>(padding.left),
         static_cast<double>(padding.right),
         static_cast<double>(padding.top),
         static_cast<double>(padding.bottom),
         spacing,
         static_cast<double>(childAlignment),
         static_cast<double>(childControlWidth) + 2.0 * childControlHeight + 4.0 * childForceExpandWidth +
             8.0 * childForceExpandHeight};
    for (const ContentSizeFitter* f : gameObject()->GetComponents<ContentSizeFitter>())
        if (f->enabled()) s.push_back(16 + 3 * static_cast<int>(f->horizontalFit) + static_cast<int>(f->verticalFit));
    for (const auto& c : gameObject()->children()) {
        const Transform* ct = c->transform();
        if (!ct->rect()) continue;
        std::uint64_t id = c->Id();
        Vector2 size = c->activeSelf() ? RectTransform::Size(ct) : Vector2{-1, -1};
        // The id is split in two because a double holds whole numbers exactly only up to 53 bits.
        s.insert(s.end(), {static_cast<double>(id >> 32), static_cast<double>(id & 0xffffffffu), size.x, size.y});
    }
    return s;
}

void VerticalLayoutGroup::Awake() { transform()->EnsureRect(); }

void VerticalLayoutGroup::OnEnable() {
    seen_.clear();
    LayoutRebuilder::Get().Register(this);
}

void VerticalLayoutGroup::OnDisable() {
    // Find may return null, so leaving the pass does not depend on the rebuilder still existing.
    if (auto* lr = LayoutRebuilder::Find()) lr->Unregister(this);
}

}  // namespace engine
