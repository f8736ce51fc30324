#include "engine/render/DebugPicture.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <unordered_map>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Png.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// Limit on each side of a frame; PaintPlaceholder also derives its largest box from it.
constexpr int kMaxFrameSize = 8192;

// A static inside the function is built on first use, so painters can be added during static
// initialisation. The map is ordered by id, so painters run in the order they were added.
std::map<int, DebugOverlayPainter>& Painters() {
    static std::map<int, DebugOverlayPainter> painters;
    return painters;
}

// The triple product; Scan uses it to solve a three-by-three system by Cramer's rule.
float Det3(Vector3 a, Vector3 b, Vector3 c) { return Vector3::Dot(a, Vector3::Cross(b, c)); }

DebugTextRasterizer& Rasterizer() {
    static DebugTextRasterizer rasterizer;
    return rasterizer;
}

bool g_windowDetail = false;

}  // namespace

// ---- frame ----

DebugFrame::DebugFrame(int w, int h, Color fill)
    : width(std::max(0, w)), height(std::max(0, h)),
      pixels(static_cast<std::size_t>(width) * height, Color32::FromColor(fill)) {}

Color32 DebugFrame::At(int x, int y) const {
    // Reading outside the frame is allowed and gives transparent black, so callers need no bounds
    // check.
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    return pixels[static_cast<std::size_t>(y) * width + x];
}

void DebugFrame::Blend(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    float a = mathf::Clamp01(c.a);
    if (a <= 0) return;
    Color32& p = pixels[static_cast<std::size_t>(y) * width + x];
    // Full opacity replaces the pixel without reading the old one.
    if (a >= 1) {
        p = Color32::FromColor({c.r, c.g, c.b, 1});
        return;
    }
    Color d = p.ToColor();
    // Source-over blending. White at alpha 0.25 over opaque black gives a grey of 0.25, and the
    // alpha stays 0.25 + 0.75 = 1.
    p = Color32::FromColor({c.r * a + d.r * (1 - a), c.g * a + d.g * (1 - a), c.b * a + d.b * (1 - a), a + d.a * (1 - a)});
}

void DebugFrame::FillRect(Rect r, Color c) {
    // A pixel belongs to the rect when its centre does, with the far edge excluded. From 2.3 to
    // 4.5 this gives pixels 2 and 3: the centre of pixel 4 lies exactly on the edge. Rects that
    // share an edge therefore never paint a pixel twice.
    int x0 = std::max(0, static_cast<int>(std::ceil(r.xMin() - 0.5f)));
    int x1 = std::min(width, static_cast<int>(std::ceil(r.xMax() - 0.5f)));
    int y0 = std::max(0, static_cast<int>(std::ceil(r.yMin() - 0.5f)));
    int y1 = std::min(height, static_cast<int>(std::ceil(r.yMax() - 0.5f)));
    if (mathf::Clamp01(c.a) >= 1) {
        // Opaque: every pixel gets the same bytes, as blending would give.
        Color32 v = Color32::FromColor({c.r, c.g, c.b, 1});
        for (int y = y0; y < y1; ++y)
            std::fill_n(pixels.begin() + static_cast<std::ptrdiff_t>(y) * width + x0, std::max(0, x1 - x0), v);
        return;
    }
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) Blend(x, y, c);
}

void DebugFrame::FillRoundedRect(Rect r, float radius, Color fill, float outline, Color outlineColor) {
    // A radius beyond half the shorter side would make opposite corners overlap.
    radius = std::clamp(radius, 0.0f, std::min(r.width, r.height) * 0.5f);
    int x0 = std::max(0, static_cast<int>(std::floor(r.xMin()))), x1 = std::min(width, static_cast<int>(std::ceil(r.xMax())));
    int y0 = std::max(0, static_cast<int>(std::floor(r.yMin()))), y1 = std::min(height, static_cast<int>(std::ceil(r.yMax())));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            float cx = x + 0.5f, cy = y + 0.5f;
            // Distance outside the rect shrunk by the radius: <= radius is inside the rounded one.
            float dx = std::max({r.xMin() + radius - cx, 0.0f, cx - (r.xMax() - radius)});
            float dy = std::max({r.yMin() + radius - cy, 0.0f, cy - (r.yMax() - radius)});
            // For a rect from 0 to 10 with radius 2, the corner pixel's centre at (0.5, 0.5) has
            // dx and dy of 1.5; d is about 2.12, so the pixel is cut away.
            float d = std::sqrt(dx * dx + dy * dy);
            if (d > radius) continue;
            // Inside depth, for the outline: the corner arc or the nearest straight edge.
            float depth = (dx > 0 || dy > 0) ? radius - d
                                             : std::min({cx - r.xMin(), r.xMax() - cx, cy - r.yMin(), r.yMax() - cy});
            // The outline lies inside the shape, so it does not enlarge it. An outline of zero or
            // less leaves the fill alone.
            Blend(x, y, outline > 0 && depth < outline ? outlineColor : fill);
        }
}

void SetDebugTextRasterizer(DebugTextRasterizer rasterizer) { Rasterizer() = std::move(rasterizer); }
bool HasDebugTextRasterizer() { return static_cast<bool>(Rasterizer()); }

bool PaintDebugText(DebugFrame& frame, Vector2 centre, const std::string& text, int pixelHeight, Color color) {
    if (text.empty() || !Rasterizer() || pixelHeight < 1) return false;
    TextBitmap bm;
    // The coverage size is checked against the stated dimensions, since the loop below would
    // otherwise read past a short buffer.
    if (!Rasterizer()(text, pixelHeight, bm) || bm.width <= 0 || bm.height <= 0 ||
        bm.coverage.size() < static_cast<std::size_t>(bm.width) * bm.height)
        return false;
    int left = static_cast<int>(std::lround(centre.x - bm.width * 0.5f));
    // Bitmap rows run downwards and frame rows upwards. With a centre at y 50 and a height of 10,
    // top is 55 and the rows land on 54 down to 45.
    int top = static_cast<int>(std::lround(centre.y + bm.height * 0.5f));
    for (int row = 0; row < bm.height; ++row)
        for (int col = 0; col < bm.width; ++col) {
            std::uint8_t a = bm.coverage[static_cast<std::size_t>(row) * bm.width + col];
            // Coverage scales the text's own alpha, which keeps the glyph edges smooth; empty
            // pixels are skipped.
            if (a) frame.Blend(left + col, top - 1 - row, {color.r, color.g, color.b, color.a * a / 255.0f});
        }
    return true;
}

void SetDebugWindowDetail(bool on) { g_windowDetail = on; }
bool DebugWindowDetail() { return g_windowDetail; }

// ---- canvas ----

DebugCanvas::DebugCanvas(DebugFrame& frame, const Camera& camera) : frame_(frame), camera_(camera) {
    // The camera's rect is in fractions of the frame: a width of 0.5 on an 800 pixel frame is 400
    // pixels.
    Rect e = camera.EffectiveRect();
    float w = static_cast<float>(frame.width), h = static_cast<float>(frame.height);
    viewport_ = {e.x * w, e.y * h, e.width * w, e.height * h};
}

namespace {
// Half the view at unit depth (perspective) or at any depth (orthographic).
Vector2 HalfView(const Camera& cam, Rect viewport) {
    float aspect = viewport.height > 0 ? viewport.width / viewport.height : 1.0f;
    // Both cases give half the view's height. A field of view of 90 degrees gives 1, as the view
    // is then as tall on each side as it is deep.
    float halfH = cam.orthographic ? cam.orthographicSize : std::tan(cam.fieldOfView * 0.5f * kDeg2Rad);
    return {halfH * aspect, halfH};
}
}  // namespace

Vector3 DebugCanvas::WorldToPixel(Vector3 world) const {
    const Transform* t = camera_.transform();
    // Only rotation and position are undone, so a scale on the camera object does not affect the
    // picture.
    Vector3 local = t->rotation().Inverse() * (world - t->position());
    Vector2 half = HalfView(camera_, viewport_);
    float scale = camera_.orthographic ? 1.0f : local.z;
    // A point level with or behind a perspective camera has no projection. It gets the viewport's
    // centre, but keeps its camera-space z so callers can tell by the sign.
    if (half.x == 0 || half.y == 0 || scale <= 0) return {viewport_.center().x, viewport_.center().y, local.z};
    // Maps the view from -half to +half onto 0 to 1. With an orthographic half width of 5, a local
    // x of 2.5 gives 0.75.
    float vx = local.x / (half.x * scale) * 0.5f + 0.5f, vy = local.y / (half.y * scale) * 0.5f + 0.5f;
    return {viewport_.x + vx * viewport_.width, viewport_.y + vy * viewport_.height, local.z};
}

// The reverse of WorldToPixel: the pixel becomes -1 to 1 across the viewport and is then scaled by
// the half view.
DebugCanvas::RayHit DebugCanvas::PixelRay(float px, float py) const {
    const Transform* t = camera_.transform();
    Quaternion rot = t->rotation();
    Vector2 half = HalfView(camera_, viewport_);
    float nx = viewport_.width > 0 ? ((px - viewport_.x) / viewport_.width) * 2 - 1 : 0;
    float ny = viewport_.height > 0 ? ((py - viewport_.y) / viewport_.height) * 2 - 1 : 0;
    // Orthographic rays are parallel, so the pixel shifts the origin and leaves the direction
    // alone.
    if (camera_.orthographic) return {t->position() + rot * Vector3{nx * half.x, ny * half.y, 0}, rot * Vector3::Forward()};
    // The direction is left unnormalised with a local z of 1, so the ray parameter equals the
    // depth in front of the camera.
    return {t->position(), rot * Vector3{nx * half.x, ny * half.y, 1}};
}

void DebugCanvas::PaintLocalRect(const Transform& t, Vector2 min, Vector2 max,
                                 const std::function<Color(Vector2)>& shade) {
    Scan(t, min, max, [&](int x, int y, Vector2 p) { frame_.Blend(x, y, shade(p)); });
}

void DebugCanvas::PaintLocalTexels(const Transform& t, Vector2 min, Vector2 max,
                                   const std::function<Color32(Vector2)>& texel) {
    Scan(t, min, max, [&](int x, int y, Vector2 p) {
        Color32 c = texel(p);
        // Opaque texels are stored as they are, without a round trip through floats. The direct
        // index is valid because Scan clips x and y to the frame; texels with zero alpha change
        // nothing.
        if (c.a == 255) frame_.pixels[static_cast<std::size_t>(y) * frame_.width + x] = c;
        else if (c.a) frame_.Blend(x, y, c.ToColor());
    });
}

template <class Put>
void DebugCanvas::Scan(const Transform& t, Vector2 min, Vector2 max, const Put& put) {
    // The negated tests also reject NaN sizes.
    if (!(max.x > min.x) || !(max.y > min.y)) return;
    // The transform is affine: its origin and axes give the plane and the inverse.
    Vector3 o = t.TransformPoint({0, 0, 0});
    Vector3 ex = t.TransformPoint({1, 0, 0}) - o, ey = t.TransformPoint({0, 1, 0}) - o;
    int x0 = static_cast<int>(std::floor(viewport_.xMin())), x1 = static_cast<int>(std::ceil(viewport_.xMax()));
    int y0 = static_cast<int>(std::floor(viewport_.yMin())), y1 = static_cast<int>(std::ceil(viewport_.yMax()));
    bool clipToCorners = true;
    float bx0 = 1e30f, bx1 = -1e30f, by0 = 1e30f, by1 = -1e30f;
    for (int i = 0; i < 4; ++i) {
        // The two low bits of i pick the corner: 0 is the minimum, 3 the maximum, 1 and 2 the
        // mixed ones.
        Vector3 w = o + ex * ((i & 1) ? max.x : min.x) + ey * ((i & 2) ? max.y : min.y);
        Vector3 p = WorldToPixel(w);
        // With a corner behind the camera, the projected corners no longer enclose the shape, so
        // the whole viewport is scanned.
        if (!camera_.orthographic && p.z <= 0) clipToCorners = false;
        bx0 = std::min(bx0, p.x), bx1 = std::max(bx1, p.x), by0 = std::min(by0, p.y), by1 = std::max(by1, p.y);
    }
    if (clipToCorners) {
        // One extra pixel on every side absorbs rounding; the exact test per pixel follows later.
        x0 = std::max(x0, static_cast<int>(std::floor(bx0)) - 1), x1 = std::min(x1, static_cast<int>(std::ceil(bx1)) + 1);
        y0 = std::max(y0, static_cast<int>(std::floor(by0)) - 1), y1 = std::min(y1, static_cast<int>(std::ceil(by1)) + 1);
    }
    // This clip to the frame is what allows put to write pixels without checking.
    x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, frame_.width), y1 = std::min(y1, frame_.height);
    // Solve origin + s * direction = o + a * ex + b * ey for the pixel's ray.
    auto solve = [&](float cx, float cy, float& a, float& b) {
        RayHit r = PixelRay(cx, cy);
        Vector3 nd = -r.direction;
        float det = Det3(ex, ey, nd);
        // The determinant vanishes when the plane is seen edge-on or an axis has no length, and
        // then there is nothing to paint.
        if (std::fabs(det) < 1e-12f) return false;
        Vector3 rhs = r.origin - o;
        // The equation is rearranged to a * ex + b * ey + s * nd = rhs, with nd the negated
        // direction; each unknown is the determinant with its own column replaced by rhs, over
        // det.
        a = Det3(rhs, ey, nd) / det, b = Det3(ex, rhs, nd) / det;
        // The last quotient is s, the distance along the ray. Perspective accepts only points in
        // front of the camera; orthographic drawing ignores depth.
        return camera_.orthographic || Det3(ex, ey, rhs) / det > 0;
    };
    if (camera_.orthographic && x0 < x1 && y0 < y1) {
        // Parallel rays: the plane point is an affine function of the pixel,
        // so three solves give the whole rectangle.
        float a00, b00, a10, b10, a01, b01;
        // The three samples are the first pixel, its right neighbour and the one above. A failure
        // means the plane is edge-on for every pixel, since all rays share a direction.
        if (!solve(x0 + 0.5f, y0 + 0.5f, a00, b00) || !solve(x0 + 1.5f, y0 + 0.5f, a10, b10) ||
            !solve(x0 + 0.5f, y0 + 1.5f, a01, b01))
            return;
        // Each point is computed from the first sample and the pixel offset, in double, so errors
        // do not add up along a row as they would by repeated stepping.
        double dax = a10 - a00, dbx = b10 - b00, day = a01 - a00, dby = b01 - b00;
        for (int y = y0; y < y1; ++y) {
            float cy = y + 0.5f;
            // The far edge is excluded, so viewports side by side do not both paint the pixels on
            // their border.
            if (cy < viewport_.yMin() || cy >= viewport_.yMax()) continue;
            for (int x = x0; x < x1; ++x) {
                float cx = x + 0.5f;
                if (cx < viewport_.xMin() || cx >= viewport_.xMax()) continue;
                float a = static_cast<float>(a00 + dax * (x - x0) + day * (y - y0));
                float b = static_cast<float>(b00 + dbx * (x - x0) + dby * (y - y0));
                // The same rule in local space: two rects meeting at an edge do not blend twice
                // there, which would show as a line when translucent.
                if (a < min.x || a >= max.x || b < min.y || b >= max.y) continue;
                put(x, y, Vector2{a, b});
            }
        }
        return;
    }
    // Perspective rays spread from one point, so the local position is not affine in the pixel and
    // needs its own solve each time.
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            float cx = x + 0.5f, cy = y + 0.5f;
            if (!viewport_.Contains({cx, cy})) continue;
            float a, b;
            if (!solve(cx, cy, a, b)) continue;
            if (a < min.x || a >= max.x || b < min.y || b >= max.y) continue;
            put(x, y, Vector2{a, b});
        }
    }
}

void DebugCanvas::PaintSegment(Vector3 a, Vector3 b, float widthA, float widthB, Color colorA, Color colorB) {
    Vector3 pa = WorldToPixel(a), pb = WorldToPixel(b);
    // Pixels per world unit across the view.
    Vector2 half = HalfView(camera_, viewport_);
    // For an orthographic camera of size 5 and a viewport 600 pixels high this is 60, so a width
    // of 0.1 becomes a radius of 3 pixels.
    float ppu = half.y > 0 ? viewport_.height / (2 * half.y) : 0;
    float ra = std::max(0.0f, widthA) * 0.5f * ppu, rb = std::max(0.0f, widthB) * 0.5f * ppu;
    float rmax = std::max(ra, rb);
    // The box around both ends grows by the larger radius, so neither round cap is cut off.
    int x0 = std::max(0, static_cast<int>(std::floor(std::min(pa.x, pb.x) - rmax)));
    int x1 = std::min(frame_.width, static_cast<int>(std::ceil(std::max(pa.x, pb.x) + rmax)));
    int y0 = std::max(0, static_cast<int>(std::floor(std::min(pa.y, pb.y) - rmax)));
    int y1 = std::min(frame_.height, static_cast<int>(std::ceil(std::max(pa.y, pb.y) + rmax)));
    Vector2 d{pb.x - pa.x, pb.y - pa.y};
    float len2 = d.SqrMagnitude();
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            Vector2 p{x + 0.5f - pa.x, y + 0.5f - pa.y};
            if (!viewport_.Contains({x + 0.5f, y + 0.5f})) continue;
            // The closest place on the segment as a fraction from a to b. Clamping it gives round
            // ends, and a segment of no length becomes a dot with the first radius.
            float s = len2 > 0 ? std::clamp(Vector2::Dot(p, d) / len2, 0.0f, 1.0f) : 0.0f;
            float r = ra + (rb - ra) * s;
            // The radius tapers with s, and comparing squares saves a square root per pixel.
            if ((p - d * s).SqrMagnitude() > r * r) continue;
            frame_.Blend(x, y, Color::Lerp(colorA, colorB, s));
        }
}

namespace {
// A colour of its own for each name, light and friendly.
Color PlaceholderColor(const std::string& name) {
    std::uint32_t h = 2166136261u;
    // Hashing by hand gives a name the same colour in each run and on each platform, which
    // std::hash does not promise. With six colours, different names can share one.
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    static const Color kPalette[] = {{0.98f, 0.76f, 0.42f}, {0.55f, 0.80f, 0.95f}, {0.70f, 0.88f, 0.55f},
                                     {0.96f, 0.62f, 0.70f}, {0.80f, 0.70f, 0.95f}, {0.98f, 0.90f, 0.50f}};
    return kPalette[h % (sizeof(kPalette) / sizeof(kPalette[0]))];
}

}  // namespace

void DebugCanvas::PaintPlaceholder(Vector3 min, Vector3 max, Color fill, const std::string& name) {
    // Starts inside out, so the first projected corner sets all four bounds.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (int i = 0; i < 4; ++i) {
        // The box is flattened to its x-y face at middle depth, and the picture covers the screen
        // rectangle around those four corners.
        Vector3 p = WorldToPixel({(i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (min.z + max.z) * 0.5f});
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    Rect box{x0, y0, x1 - x0, y1 - y0};
    // Drops boxes under a pixel, NaN sizes and boxes wider or taller than 32768 pixels, which
    // would not be recognisable and could be slow to fill.
    if (!(box.width >= 1) || !(box.height >= 1) || box.width > 4 * kMaxFrameSize || box.height > 4 * kMaxFrameSize) return;
    // Plain white is the unset colour: the name picks one.
    if (fill.r == 1 && fill.g == 1 && fill.b == 1) {
        // Only the colour is replaced; the caller's opacity stays.
        float a = fill.a;
        fill = PlaceholderColor(name);
        fill.a = a;
    }
    float radius = std::min(box.width, box.height) * 0.2f;
    Color edge{fill.r * 0.45f, fill.g * 0.45f, fill.b * 0.45f, fill.a};
    // A box of 100 by 50 gets a corner radius of 10 and an outline of 2 pixels; the outline is
    // never thinner than one.
    frame_.FillRoundedRect(box, radius, fill, std::max(1.0f, std::min(box.width, box.height) * 0.04f), edge);
    // Names stay readable on small boxes and never outgrow large ones.
    int textHeight = static_cast<int>(std::clamp(std::min(box.height * 0.3f, box.width / std::max<std::size_t>(1, name.size()) * 1.6f), 9.0f, 28.0f));
    // Weighted brightness of the fill picks dark text on light boxes and white on dark ones.
    float luma = fill.r * 0.3f + fill.g * 0.59f + fill.b * 0.11f;
    PaintDebugText(frame_, box.center(), name, textHeight, luma > 0.55f ? Color{0.1f, 0.1f, 0.15f, fill.a} : Color{1, 1, 1, fill.a});
}

namespace {

// Counts a renderer on the object itself or on active descendants; inactive branches draw nothing
// and are passed over.
bool HasRendererBelow(const GameObject* o) {
    if (o->GetComponent<Renderer>()) return true;
    for (const auto& c : o->children())
        if (c->activeInHierarchy() && HasRendererBelow(c.get())) return true;
    return false;
}

// Containers keep their places and items as children, so their picture is a
// sibling named after them with "Art" appended.
bool HasArtSibling(const GameObject* o) {
    const GameObject* parent = o->parent();
    if (!parent) return false;
    const std::string art = o->name() + "Art";
    for (const auto& c : parent->children())
        if (c->name() == art && c->activeInHierarchy() && HasRendererBelow(c.get())) return true;
    return false;
}

// Objects that take part in play but have no picture at all: containers and
// ground (2D colliders) first, then what a finger can pick (3D colliders).
void PaintBarePlaceholders(DebugCanvas& canvas) {
    Engine& engine = Engine::Current();
    const Camera& cam = canvas.camera();
    auto paint = [&](const Component& c, Bounds b, float alpha) {
        const GameObject* o = c.gameObject();
        // Skips objects on layers the camera does not show and those that have a picture, their
        // own, below them or beside them.
        if (!((cam.cullingMask >> o->layer()) & 1) || HasRendererBelow(o) || HasArtSibling(o)) return;
        Color fill = PlaceholderColor(o->name());
        fill.a = alpha;
        canvas.PaintPlaceholder(b.min(), b.max(), fill, o->name());
    };
    // Painted first and more transparent, so the pickable 3D objects drawn next stand out on top.
    for (Collider2D* c : engine.FindObjectsOfType<Collider2D>())
        if (c->enabled()) paint(*c, c->bounds(), 0.55f);
    for (Collider* c : engine.FindObjectsOfType<Collider>())
        if (c->enabled()) paint(*c, c->bounds(), 0.95f);
}

}  // namespace

// ---- sorting ----

namespace {

struct SortLevel {
    const Component* id;
    int layer;
    int order;
    float depth;
    std::size_t index;
};

SortLevel LevelOf(const Component& c, const std::string& layerName, int order, const Transform& cam,
                  const std::unordered_map<const Component*, std::size_t>& index) {
    Vector3 fwd = cam.rotation() * Vector3::Forward();
    // Depth is measured along the view direction, not as a straight distance, so objects on a
    // plane facing the camera are equally deep.
    float depth = Vector3::Dot(c.transform()->position() - cam.position(), fwd);
    auto it = index.find(&c);
    return {&c, SortingLayer::GetLayerValueFromName(layerName), order, depth, it == index.end() ? 0 : it->second};
}

bool Before(const std::vector<SortLevel>& a, const std::vector<SortLevel>& b) {
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        const SortLevel &x = a[i], &y = b[i];
        // Both renderers sit in this same group, so it cannot separate them; the next level
        // inwards decides.
        if (x.id == y.id) continue;
        if (x.layer != y.layer) return x.layer < y.layer;
        if (x.order != y.order) return x.order < y.order;
        // Exact comparison keeps the order transitive, which the sort requires; a tolerance would
        // break it.
        if (x.depth != y.depth) return x.depth > y.depth;  // far first
        return x.index < y.index;
    }
    // Reached only when the shared levels are all the same.
    return a.size() < b.size();
}

}  // namespace

std::vector<Renderer*> RenderersInDrawOrder(const Camera& camera) {
    std::vector<Renderer*> out;
    if (!Engine::HasCurrent()) return out;
    Engine& engine = Engine::Current();
    std::unordered_map<const Component*, std::size_t> index;
    // Numbers the components in the order the engine lists them, as the last tie-break.
    for (Component* c : engine.FindObjectsOfType<Component>()) index.emplace(c, index.size());
    const Transform& cam = *camera.transform();
    std::vector<std::pair<std::vector<SortLevel>, Renderer*>> items;
    for (Renderer* r : engine.FindObjectsOfType<Renderer>()) {
        if (!r->enabled() || !((camera.cullingMask >> r->gameObject()->layer()) & 1)) continue;
        std::vector<SortLevel> levels;
        // Climbs from the renderer to the root, so inner groups come first until the reverse below
        // puts the outermost in front. A renderer r in group H inside group G ends as G, H, r.
        for (GameObject* o = r->gameObject(); o; o = o->parent())
            for (SortingGroup* g : o->GetComponents<SortingGroup>())
                if (g->enabled()) {
                    // Only the first enabled group on an object counts.
                    levels.push_back(LevelOf(*g, g->sortingLayerName, g->sortingOrder, cam, index));
                    break;
                }
        std::reverse(levels.begin(), levels.end());
        levels.push_back(LevelOf(*r, r->sortingLayerName, r->sortingOrder, cam, index));
        items.emplace_back(std::move(levels), r);
    }
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return Before(a.first, b.first); });
    for (auto& [_, r] : items) out.push_back(r);
    return out;
}

// ---- frames ----

DebugFrame RenderCameraFrame(const Camera& camera, int width, int height) {
    // Checked before the frame allocates its pixels; callers recognise the failure by a frame of
    // width 0.
    if (width < 1 || height < 1 || width > kMaxFrameSize || height > kMaxFrameSize) {
        LogError("Debug picture: frame size " + std::to_string(width) + "x" + std::to_string(height) + " is out of range");
        return {};
    }
    DebugFrame frame(width, height, Color::Black());
    Color bg = camera.backgroundColor;
    // The background must cover fully, whatever alpha the camera's colour carries.
    bg.a = 1;
    DebugCanvas canvas(frame, camera);
    Rect e = camera.EffectiveRect();
    // Only the camera's part of the frame gets the background; the rest stays black.
    frame.FillRect({e.x * width, e.y * height, e.width * width, e.height * height}, bg);
    // Placeholders go first so that real pictures cover them.
    if (g_windowDetail) PaintBarePlaceholders(canvas);
    for (Renderer* r : RenderersInDrawOrder(camera)) r->DrawDebug(canvas);
    return frame;
}

DebugFrame RenderDebugFrame() {
    if (!Engine::HasCurrent()) {
        LogError("Debug picture: no engine");
        return {};
    }
    int w = Screen::width(), h = Screen::height();
    Camera* cam = Camera::main();
    DebugFrame frame;
    if (cam) {
        frame = RenderCameraFrame(*cam, w, h);
    } else {
        LogWarning("Debug picture: no main camera; the frame is black");
        if (w >= 1 && h >= 1 && w <= kMaxFrameSize && h <= kMaxFrameSize) frame = DebugFrame(w, h, Color::Black());
        else LogError("Debug picture: frame size " + std::to_string(w) + "x" + std::to_string(h) + " is out of range");
    }
    // A failed frame has no pixels, so painters are not run. They do run on a black frame without
    // a main camera, and then receive a null camera.
    if (frame.width == 0) return frame;
    // A painter may add or remove painters; run the ones present now.
    auto painters = Painters();
    for (auto& [_, p] : painters)
        if (p) p(frame, cam);
    return frame;
}

void RenderCameraToTexture(const Camera& camera, RenderTexture& target) {
    if (target.width() == 0) {
        LogError("RenderCameraToTexture: the target has no size");
        return;
    }
    DebugFrame frame = RenderCameraFrame(camera, target.width(), target.height());
    // The sizes differ when rendering failed; the target then keeps its old picture.
    if (frame.width == target.width() && frame.height == target.height()) target.pixels() = std::move(frame.pixels);
}

bool WriteDebugFramePng(const DebugFrame& frame, const std::string& pngPath) {
    if (frame.width == 0 || frame.height == 0) {
        LogError("Debug picture: nothing to write to " + pngPath);
        return false;
    }
    // PNG stores the top row first, so the rows are flipped: in a frame of height 3, row 0 goes to
    // row 2.
    std::vector<Color32> top(frame.pixels.size());
    for (int y = 0; y < frame.height; ++y)
        std::copy_n(frame.pixels.begin() + static_cast<std::ptrdiff_t>(y) * frame.width, frame.width,
                    top.begin() + static_cast<std::ptrdiff_t>(frame.height - 1 - y) * frame.width);
    std::vector<std::uint8_t> png;
    std::string why;
    if (!EncodePng(frame.width, frame.height, top.data(), true, png, why)) {
        LogError("Debug picture: " + why);
        return false;
    }
    std::ofstream out(pngPath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Closing flushes the data, so the single check after it catches a failed open, a failed write
    // and a full disk alike.
    out.close();
    if (!out) {
        LogError("Debug picture: cannot write " + pngPath);
        return false;
    }
    return true;
}

bool RenderDebugPicture(const std::string& pngPath) {
    // If rendering failed, the empty frame makes the writer log and return false, so no file is
    // touched.
    DebugFrame frame = RenderDebugFrame();
    return WriteDebugFramePng(frame, pngPath);
}

int AddDebugOverlayPainter(DebugOverlayPainter painter) {
    static int next = 0;
    // Ids start at 1 and are not handed out again, so removing an old id cannot hit a newer
    // painter.
    Painters()[++next] = std::move(painter);
    return next;
}

// An unknown id, or one already removed, does nothing.
void RemoveDebugOverlayPainter(int id) { Painters().erase(id); }

}  // namespace engine
