/*
 * Works out the rectangle a sprite covers and paints it into the debug canvas. Unflipped builds
 * that rectangle from the draw mode and size; localBounds mirrors it for the flips, and DrawDebug
 * paints the mirrored area while undoing the flips for each texel it looks up. Pixels come from
 * the texture's last upload, so edits not yet applied do not show. Without uploaded pixels a flat
 * tinted rectangle is painted instead.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/DebugPicture.h"

namespace engine {

SpriteRenderer::SpriteRenderer() { SetSharedMaterial(Material::DefaultSprite()); }

void SpriteRenderer::SetDrawMode(SpriteDrawMode mode) {
    if (EnumName(mode).empty()) {
        LogError("SpriteRenderer.drawMode: " + std::to_string(static_cast<int>(mode)) + " is not a draw mode");
        return;
    }
    // The size is seeded once: SetSize also sets sizeSet_, so later changes of mode or sprite keep
    // it. Without a sprite nothing is seeded, and a later call can still do it.
    if (mode != SpriteDrawMode::Simple && !sizeSet_ && sprite_) SetSize(sprite_->size());
    drawMode_ = mode;
}

Vector2 SpriteRenderer::size() const {
    if (drawMode_ == SpriteDrawMode::Simple) return sprite_ ? sprite_->size() : Vector2{};
    return size_;
}

namespace {
// The drawn rectangle before flipping, in local units around the pivot.
Bounds Unflipped(const Sprite& s, SpriteDrawMode mode, Vector2 size) {
    if (mode == SpriteDrawMode::Simple) return s.bounds();
    Vector2 p = s.normalizedPivot();
    // The pivot is the local origin, so the centre moves by its distance from the middle. Pivot x
    // 0.25 with width 4 puts the centre at 1, and the rectangle runs from -1 to 3.
    return Bounds({(0.5f - p.x) * size.x, (0.5f - p.y) * size.y, 0}, {size.x, size.y, 0.2f});
}
}  // namespace

Bounds SpriteRenderer::localBounds() const {
    if (!sprite_) return {};
    Bounds b = Unflipped(*sprite_, drawMode_, size());
    // Mirroring moves only the centre, as the size stays the same: -1 to 3 becomes -3 to 1.
    if (flipX) b.center.x = -b.center.x;
    if (flipY) b.center.y = -b.center.y;
    return b;
}

void SpriteRenderer::DrawDebug(DebugCanvas& canvas) const {
    if (!sprite_) {
        if (!DebugWindowDetail()) return;
        // No picture: the object's collider stands for its size.
        const GameObject* o = gameObject();
        Bounds b;
        if (auto* c = o->GetComponent<Collider>()) b = c->bounds();
        else if (auto* c2 = o->GetComponent<Collider2D>()) b = c2->bounds();
        else b = Bounds(transform()->position(), {0.6f, 0.6f, 0});
        canvas.PaintPlaceholder(b.min(), b.max(), color, o->name());
        return;
    }
    Bounds lb = localBounds();
    Vector3 mn = lb.min(), mx = lb.max();
    Color tint = color;
    if (auto m = sharedMaterial()) {
        Color mc = m->color();
        tint = {tint.r * mc.r, tint.g * mc.g, tint.b * mc.b, tint.a * mc.a};
    }
    const Sprite& s = *sprite_;
    const Texture2D* tex = s.texture().get();
    const std::vector<Color32>* px = tex ? tex->uploadedPixels() : nullptr;
    if (!px || px->empty()) {
        canvas.PaintLocalRect(*transform(), {mn.x, mn.y}, {mx.x, mx.y}, [tint](Vector2) { return tint; });
        return;
    }
    // The lookup below undoes the flips first, so it measures from the rectangle as it was before
    // mirroring.
    Bounds drawn = Unflipped(s, drawMode_, size());
    Vector3 dmin = drawn.min(), dsize = drawn.size();
    Vector2 world = s.size();
    Rect r = s.rect();
    int tw = tex->width(), th = tex->height();
    bool tiled = drawMode_ == SpriteDrawMode::Tiled;
    bool fx = flipX, fy = flipY;
    auto texel = [&](Vector2 p) {
        if (fx) p.x = -p.x;
        if (fy) p.y = -p.y;
        // Tiled counts in whole sprites from the lower left corner; the other modes stretch one
        // copy over the area. For a sprite 1 wide drawn 2.5 wide with a centred pivot, p.x 0.25
        // gives u 1.5, which wraps to 0.5.
        float u = tiled ? (p.x - dmin.x) / world.x : (p.x - dmin.x) / dsize.x;
        float v = tiled ? (p.y - dmin.y) / world.y : (p.y - dmin.y) / dsize.y;
        if (tiled) {
            u -= std::floor(u);
            v -= std::floor(v);
        }
        // At u = 1 the floor lands one texel past the rect; the clamp keeps the lookup from
        // reaching a neighbour in the same texture.
        int x = std::clamp(static_cast<int>(std::floor(r.x + u * r.width)), static_cast<int>(r.x),
                           static_cast<int>(std::ceil(r.xMax())) - 1);
        int y = std::clamp(static_cast<int>(std::floor(r.y + v * r.height)), static_cast<int>(r.y),
                           static_cast<int>(std::ceil(r.yMax())) - 1);
        // A second clamp keeps the index inside the buffer when the rect itself reaches past the
        // texture.
        x = std::clamp(x, 0, tw - 1);
        y = std::clamp(y, 0, th - 1);
        return (*px)[static_cast<std::size_t>(y) * tw + x];
    };
    // Untinted pictures copy their texels; a tint needs the colour path.
    if (tint == Color{1, 1, 1, 1}) {
        canvas.PaintLocalTexels(*transform(), {mn.x, mn.y}, {mx.x, mx.y}, texel);
        return;
    }
    canvas.PaintLocalRect(*transform(), {mn.x, mn.y}, {mx.x, mx.y}, [&, tint](Vector2 p) {
        Color c = texel(p).ToColor();
        return Color{c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
    });
}

}  // namespace engine
