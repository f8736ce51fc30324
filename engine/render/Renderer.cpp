#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"

namespace engine {

Bounds Renderer::bounds() const {
    Bounds lb = localBounds();
    const Transform* t = transform();
    Vector3 mn = lb.min(), mx = lb.max();
    Bounds out(t->TransformPoint(mn), {});
    for (int i = 0; i < 8; ++i) {
        Vector3 c{(i & 1) ? mx.x : mn.x, (i & 2) ? mx.y : mn.y, (i & 4) ? mx.z : mn.z};
        out.Encapsulate(t->TransformPoint(c));
    }
    return out;
}

}  // namespace engine
