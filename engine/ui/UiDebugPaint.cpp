#include "engine/ui/UiDebugPaint.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/DebugPicture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Screen box of an element's rect.
Rect ScreenBox(const GameObject* o, const Camera* cam) {
    auto corners = RectTransform::GetWorldCorners(o->transform());
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Vector3& w : corners) {
        Vector2 s = RectTransformUtility::WorldToScreenPoint(cam, w);
        x0 = std::min(x0, s.x);
        y0 = std::min(y0, s.y);
        x1 = std::max(x1, s.x);
        y1 = std::max(y1, s.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect Intersect(Rect a, Rect b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// `clip` is the screen box the masks above leave open.
void PaintTree(DebugFrame& frame, const GameObject* o, const Camera* cam, Rect clip) {
    if (!o->activeInHierarchy()) return;
    bool hideOwn = false;
    for (const auto& c : o->components()) {
        auto* m = dynamic_cast<const MaskBase*>(c.get());
        if (!m || !m->enabled() || !o->transform()->rect()) continue;
        clip = Intersect(clip, ScreenBox(o, cam));
        if (auto* mask = dynamic_cast<const Mask*>(m); mask && !mask->showMaskGraphic) hideOwn = true;
    }
    for (const auto& c : o->components()) {
        auto* g = dynamic_cast<const Graphic*>(c.get());
        if (hideOwn || !g || !g->enabled()) continue;
        if (!dynamic_cast<const Image*>(g) && !dynamic_cast<const RawImage*>(g)) continue;
        Rect box = Intersect(ScreenBox(o, cam), clip);
        if (box.width > 0 && box.height > 0) frame.FillRect(box, g->drawnColor());
    }
    for (const auto& child : o->children()) PaintTree(frame, child.get(), cam, clip);
}

void PaintUi(DebugFrame& frame, const Camera*) {
    if (!Engine::HasCurrent()) return;
    std::vector<Canvas*> roots;
    for (Canvas* c : Engine::Current().FindObjectsOfType<Canvas>())
        if (c->enabled() && c->isRootCanvas()) roots.push_back(c);
    std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    const Rect everywhere{-1e30f, -1e30f, 2e30f, 2e30f};
    for (Canvas* c : roots) PaintTree(frame, c->gameObject(), c->EventCamera(), everywhere);
}

}  // namespace

void InstallUiDebugPainter() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    AddDebugOverlayPainter(PaintUi);
}

}  // namespace engine
