/*
 * Paints the live UI into a debug frame as a pass that only reads the scene. PaintUi gathers the
 * enabled root canvases, orders them by sorting order and hands each object tree to PaintTree,
 * which goes down parent first and passes a clip box along that shrinks at every mask. In window
 * detail, images go to PaintImage for per-pixel sampling and text is drawn as well; otherwise
 * images and raw images become flat rectangles. InstallUiDebugPainter hooks PaintUi into the debug
 * picture.
 */
#include "engine/ui/UiDebugPaint.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/DebugPicture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// Screen box of an element's rect.
Rect ScreenBox(const GameObject* o, const Camera* cam) {
    auto corners = RectTransform::GetWorldCorners(o->transform());
    // The box starts inside out, so the first corner sets all four bounds. A rotated element gets
    // the upright box around its corners, which is larger than the element itself.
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

// Boxes that don't meet give a size of zero, not a negative one: x ranges 0..10 and 20..30 give x0
// = 20 and width max(0, 10 - 20) = 0. Callers rely on this when they test for a width above zero.
Rect Intersect(Rect a, Rect b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// How much of an image a filled type shows at the point (u, v) of its box.
bool InsideFill(const Image& img, float u, float v) {
    if (img.type() != Image::Type::Filled) return true;
    float amount = img.fillAmount();
    if (amount >= 1) return true;
    if (amount <= 0) return false;
    switch (img.fillMethod()) {
        // With an amount of 0.25, origin 1 shows u from 0.75 up and any other origin shows u below
        // 0.25.
        case Image::FillMethod::Horizontal: return img.fillOrigin() == 1 ? u >= 1 - amount : u < amount;
        case Image::FillMethod::Vertical: return img.fillOrigin() == 1 ? v >= 1 - amount : v < amount;
        default: {
            // Radial fills sweep from the top, clockwise unless told otherwise.
            float a = std::atan2(u - 0.5f, v - 0.5f);
            if (!img.fillClockwise) a = -a;
            // atan2 gives -pi to pi, so negative angles are wrapped to make one sweep from 0 to 2
            // pi. At u = 0, v = 0.5 the clockwise angle is -pi/2, which becomes 3 pi/2 and shows
            // only for amounts above 0.75.
            if (a < 0) a += 2 * kPi;
            return a < amount * 2 * kPi;
        }
    }
}

// An image with its picture (stretched to its box) and fill, in the window's detail.
void PaintImage(DebugFrame& frame, const Image& img, Rect box, Rect clip) {
    Color tint = img.drawnColor();
    const Sprite* sprite = dynamic_cast<const Sprite*>(img.activeSprite().get());
    const Texture2D* tex = sprite ? sprite->texture().get() : nullptr;
    const std::vector<Color32>* px = tex ? tex->uploadedPixels() : nullptr;
    // An empty pixel list counts as no picture: the box is filled with the tint alone and the
    // lookup below has no empty vector to index.
    if (px && px->empty()) px = nullptr;
    Rect r = sprite ? sprite->rect() : Rect{};
    // Rounding outwards visits partly covered pixels too; the test of the pixel centre below then
    // decides against the box. Taking the box's bound together with the clip's also keeps the huge
    // unmasked clip out of the cast to int.
    int x0 = std::max(0, static_cast<int>(std::floor(std::max(box.xMin(), clip.xMin()))));
    int x1 = std::min(frame.width, static_cast<int>(std::ceil(std::min(box.xMax(), clip.xMax()))));
    int y0 = std::max(0, static_cast<int>(std::floor(std::max(box.yMin(), clip.yMin()))));
    int y1 = std::min(frame.height, static_cast<int>(std::ceil(std::min(box.yMax(), clip.yMax()))));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            // Samples at the pixel centre: with box.x = 10 and width 4, pixel 10 gives u = 0.125.
            // The caller must pass a box with positive width and height, since both are divisors.
            float u = (x + 0.5f - box.x) / box.width, v = (y + 0.5f - box.y) / box.height;
            if (u < 0 || u >= 1 || v < 0 || v >= 1 || !InsideFill(img, u, v)) continue;
            Color c = tint;
            if (px) {
                // The clamp keeps the index inside the texture even if rounding or the sprite's
                // rect would reach past its edge.
                int tx = std::clamp(static_cast<int>(r.x + u * r.width), 0, tex->width() - 1);
                int ty = std::clamp(static_cast<int>(r.y + v * r.height), 0, tex->height() - 1);
                Color t = (*px)[static_cast<std::size_t>(ty) * tex->width() + tx].ToColor();
                c = {t.r * tint.r, t.g * tint.g, t.b * tint.b, t.a * tint.a};
            }
            frame.Blend(x, y, c);
        }
}

// `clip` is the screen box the masks above leave open.
void PaintTree(DebugFrame& frame, const GameObject* o, const Camera* cam, Rect clip) {
    if (!o->activeInHierarchy()) return;
    bool hideOwn = false;
    // Masks are handled in a loop of their own, because a mask may come after the graphic it clips
    // in the component list. `clip` is a copy, so narrowing it reaches this object and its
    // children but not its siblings.
    for (const auto& c : o->components()) {
        auto* m = dynamic_cast<const MaskBase*>(c.get());
        if (!m || !m->enabled() || !o->transform()->rect()) continue;
        clip = Intersect(clip, ScreenBox(o, cam));
        if (auto* mask = dynamic_cast<const Mask*>(m); mask && !mask->showMaskGraphic) hideOwn = true;
    }
    for (const auto& c : o->components()) {
        auto* g = dynamic_cast<const Graphic*>(c.get());
        if (hideOwn || !g || !g->enabled()) continue;
        if (DebugWindowDetail()) {
            Rect full = ScreenBox(o, cam);
            // An image with an empty box falls through to the plain path, where the size test
            // drops it.
            if (auto* img = dynamic_cast<const Image*>(g); img && full.width > 0 && full.height > 0) {
                PaintImage(frame, *img, full, clip);
                continue;
            }
            if (auto* text = dynamic_cast<const Text*>(g); text && full.height > 0) {
                Rect local = RectTransform::GetRect(o->transform());
                // Turns the font size into screen pixels: a rect 30 high that covers 60 pixels
                // gives a scale of 2, so size 14 is drawn at 28.
                float scale = local.height > 0 ? full.height / local.height : 1;
                int px = static_cast<int>(std::lround(text->fontSize() * scale));
                Rect box = Intersect(full, clip);
                // The clip decides only whether the text is drawn. Its position comes from the
                // full box, so a partly masked text doesn't shift.
                if (box.width > 0 && px > 0) PaintDebugText(frame, full.center(), text->text(), px, g->drawnColor());
                continue;
            }
        }
        if (!dynamic_cast<const Image*>(g) && !dynamic_cast<const RawImage*>(g)) continue;
        Rect box = Intersect(ScreenBox(o, cam), clip);
        if (box.width > 0 && box.height > 0) frame.FillRect(box, g->drawnColor());
    }
    // Children come after the object's own graphics and so land on top; they are painted even when
    // a mask hides its own graphic.
    for (const auto& child : o->children()) PaintTree(frame, child.get(), cam, clip);
}

void PaintUi(DebugFrame& frame, const Camera*) {
    if (!Engine::HasCurrent()) return;
    std::vector<Canvas*> roots;
    for (Canvas* c : Engine::Current().FindObjectsOfType<Canvas>())
        if (c->enabled() && c->isRootCanvas()) roots.push_back(c);
    // The stable sort keeps canvases of equal sorting order in the order they were found.
    std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    const Rect everywhere{-1e30f, -1e30f, 2e30f, 2e30f};
    // Each canvas is projected with its own event camera, so the camera handed to the painter
    // isn't used.
    for (Canvas* c : roots) PaintTree(frame, c->gameObject(), c->EventCamera(), everywhere);
}

}  // namespace

void InstallUiDebugPainter() {
    static bool installed = false;
    // Each UiSystem constructor calls this; a second registration would blend translucent graphics
    // twice.
    if (installed) return;
    installed = true;
    AddDebugOverlayPainter(PaintUi);
}

}  // namespace engine
