/*
 * Finds or adds the renderer, then fills its materials only if it has none, so a repeated call
 * does not replace an existing list.
 */
#include "engine/media/FigureRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

MeshRenderer* EnsureFigureRenderer(GameObject& object, const std::vector<std::shared_ptr<Material>>& materials) {
    MeshRenderer* r = object.GetComponent<MeshRenderer>();
    if (!r) r = object.AddComponent<MeshRenderer>();
    if (r && r->sharedMaterials().empty()) r->SetSharedMaterials(materials);
    return r;
}

}  // namespace engine
