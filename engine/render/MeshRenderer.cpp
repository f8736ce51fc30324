/*
 * Paints a placeholder labelled with the object's name when window detail is on and the local
 * bounds have width and height.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/DebugPicture.h"

namespace engine {

void MeshRenderer::DrawDebug(DebugCanvas& canvas) const {
    if (!DebugWindowDetail() || localBounds_.size().x <= 0 || localBounds_.size().y <= 0) return;
    Bounds b = bounds();
    canvas.PaintPlaceholder(b.min(), b.max(), Color::White(), gameObject()->name());
}

}  // namespace engine
