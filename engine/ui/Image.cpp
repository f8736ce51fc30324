/*
 * Builds the single quad of an image element from its rect, colour and fill settings. Each setter
 * compares with the stored value and marks the vertices dirty only on a change; OnPopulateMesh
 * then reads the stored state, shrinks the rect to the sprite's aspect if asked, and cuts it for
 * linear fills. Sprite sizes come from one callback shared by all images, and until
 * SetSpriteMetrics installs it, NativeSize fails and aspect fitting is skipped.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// A function-local static is built on first use, so the callback can be installed even during
// static initialisation.
Image::SpriteMetricsFn& MetricsFn() {
    static Image::SpriteMetricsFn fn;
    return fn;
}
}  // namespace

void Image::SetSpriteMetrics(SpriteMetricsFn fn) { MetricsFn() = std::move(fn); }

void Image::SetSprite(std::shared_ptr<Asset> s) {
    if (s == sprite_) return;
    sprite_ = std::move(s);
    SetVerticesDirty();
}

void Image::SetOverrideSprite(std::shared_ptr<Asset> s) {
    if (s == overrideSprite_) return;
    overrideSprite_ = std::move(s);
    SetVerticesDirty();
}

void Image::SetType(Type t) {
    if (t == type_) return;
    type_ = t;
    SetVerticesDirty();
}

void Image::SetFillMethod(FillMethod m) {
    if (m == fillMethod_) return;
    fillMethod_ = m;
    SetVerticesDirty();
}

void Image::SetFillAmount(float f) {
    // NaN and infinities become 0; a stored NaN would never equal itself and would defeat the
    // change test below.
    f = std::isfinite(f) ? mathf::Clamp01(f) : 0.0f;
    if (f == fillAmount_) return;
    fillAmount_ = f;
    SetVerticesDirty();
}

void Image::SetFillOrigin(int o) {
    if (o == fillOrigin_) return;
    fillOrigin_ = o;
    SetVerticesDirty();
}

bool Image::NativeSize(Vector2& out) const {
    if (!sprite_ || !MetricsFn()) return false;
    SpriteMetrics m;
    // The negated comparison rejects a NaN density as well as zero and negative ones.
    if (!MetricsFn()(*sprite_, m) || !(m.pixelsPerUnit > 0)) return false;
    const Canvas* c = canvas();
    float refPpu = c ? c->referencePixelsPerUnit : 100.0f;
    // A 200 x 100 pixel sprite at 50 pixels per unit on a canvas with reference 100 is divided by
    // 0.5 and gives 400 x 200.
    out = m.pixelSize / (m.pixelsPerUnit / refPpu);
    return true;
}

void Image::SetNativeSize() {
    Vector2 size;
    if (!NativeSize(size)) {
        LogWarning("Image.SetNativeSize on '" + gameObject()->name() + "': no sprite size known");
        return;
    }
    RectData& r = transform()->EnsureRect();
    // With both anchors equal the parent adds nothing to the size, so the size delta is the size
    // itself. This must come before SetSizeDelta, which applies the layout.
    r.anchorMax = r.anchorMin;
    RectTransform::SetSizeDelta(transform(), size);
    SetVerticesDirty();
}

void Image::OnPopulateMesh(VertexHelper& vh) {
    Rect r = RectTransform::GetRect(transform());
    float x0 = r.xMin(), x1 = r.xMax(), y0 = r.yMin(), y1 = r.yMax();
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
    Vector2 native;
    if (preserveAspect && r.width > 0 && r.height > 0 && NativeSize(native) && native.x > 0 && native.y > 0) {
        // Fit inside the rect about the pivot, keeping the sprite's aspect.
        float aspect = native.x / native.y;
        const RectData& d = *transform()->rect();
        // A 200 x 100 rect with a square sprite has ratio 2 > 1, so the width drops to 100; with
        // pivot 0.5 the left edge moves in by 50.
        if (r.width / r.height > aspect) {
            float w = r.height * aspect;
            x0 += (r.width - w) * d.pivot.x;
            x1 = x0 + w;
        } else {
            float h = r.width / aspect;
            y0 += (r.height - h) * d.pivot.y;
            y1 = y0 + h;
        }
    }
    if (type_ == Type::Filled) {
        if (fillAmount_ <= 0) return;
        if (fillMethod_ == FillMethod::Horizontal) {
            // The uv range is cut along with the quad, so the picture is cropped and not squeezed:
            // amount 0.25 from the right on a width of 100 keeps the last 25 units with u from
            // 0.75 to 1.
            float w = (x1 - x0) * fillAmount_;
            if (fillOrigin_ == 1) {
                x0 = x1 - w;
                u0 = 1 - fillAmount_;
            } else {
                x1 = x0 + w;
                u1 = fillAmount_;
            }
        } else if (fillMethod_ == FillMethod::Vertical) {
            float h = (y1 - y0) * fillAmount_;
            if (fillOrigin_ == 1) {
                y0 = y1 - h;
                v0 = 1 - fillAmount_;
            } else {
                y1 = y0 + h;
                v1 = fillAmount_;
            }
        }
    }
    Color c = color();
    vh.AddQuad({{x0, y1, 0}, c, {u0, v1}}, {{x1, y1, 0}, c, {u1, v1}}, {{x1, y0, 0}, c, {u1, v0}},
               {{x0, y0, 0}, c, {u0, v0}});
}

}  // namespace engine
