#include "engine/ui/UiDebugPaint.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/DebugPicture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

void PaintTree(DebugFrame& frame, const GameObject* o, const Camera* cam) {
    if (!o->activeInHierarchy()) return;
    for (const auto& c : o->components()) {
        auto* g = dynamic_cast<const Graphic*>(c.get());
        if (!g || !g->enabled()) continue;
        if (!dynamic_cast<const Image*>(g) && !dynamic_cast<const RawImage*>(g)) continue;
        auto corners = RectTransform::GetWorldCorners(o->transform());
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (const Vector3& w : corners) {
            Vector2 s = RectTransformUtility::WorldToScreenPoint(cam, w);
            x0 = std::min(x0, s.x);
            y0 = std::min(y0, s.y);
            x1 = std::max(x1, s.x);
            y1 = std::max(y1, s.y);
        }
        if (x1 > x0 && y1 > y0) frame.FillRect({x0, y0, x1 - x0, y1 - y0}, g->color());
    }
    for (const auto& child : o->children()) PaintTree(frame, child.get(), cam);
}

void PaintUi(DebugFrame& frame, const Camera*) {
    if (!Engine::HasCurrent()) return;
    std::vector<Canvas*> roots;
    for (Canvas* c : Engine::Current().FindObjectsOfType<Canvas>())
        if (c->enabled() && c->isRootCanvas()) roots.push_back(c);
    std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (Canvas* c : roots) PaintTree(frame, c->gameObject(), c->EventCamera());
}

}  // namespace

void InstallUiDebugPainter() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    AddDebugOverlayPainter(PaintUi);
}

}  // namespace engine
