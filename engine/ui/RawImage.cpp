/*
 * Draws one quad over the element's whole rect, with the corners of uvRect_ mapped to the corners
 * of the quad; the setters mark the vertices dirty only on a change.
 */
#include "engine/ui/RawImage.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void RawImage::SetTexture(std::shared_ptr<Asset> t) {
    if (t == texture_) return;
    texture_ = std::move(t);
    SetVerticesDirty();
}

void RawImage::SetUvRect(Rect r) {
    if (r == uvRect_) return;
    uvRect_ = r;
    SetVerticesDirty();
}

void RawImage::OnPopulateMesh(VertexHelper& vh) {
    Rect r = RectTransform::GetRect(transform());
    Color c = color();
    const Rect& uv = uvRect_;
    // A uv rect of {0.5, 0, 0.5, 1} gives the left edge u 0.5 and the right edge u 1.
    vh.AddQuad({{r.xMin(), r.yMax(), 0}, c, {uv.xMin(), uv.yMax()}},
               {{r.xMax(), r.yMax(), 0}, c, {uv.xMax(), uv.yMax()}},
               {{r.xMax(), r.yMin(), 0}, c, {uv.xMax(), uv.yMin()}},
               {{r.xMin(), r.yMin(), 0}, c, {uv.xMin(), uv.yMin()}});
}

}  // namespace engine
