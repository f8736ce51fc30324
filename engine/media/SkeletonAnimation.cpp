/*
 * Builds the shared skeleton state on waking, then fits the object's mesh renderer with materials
 * and bounds.
 */
#include "engine/media/SkeletonAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/media/FigureRenderer.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

MeshRenderer* SkeletonAnimation::meshRenderer() const {
    return gameObject() ? gameObject()->GetComponent<MeshRenderer>() : nullptr;
}

void SkeletonAnimation::MediaAwake() {
    SkeletonComponent::MediaAwake();
    const auto& data = skeletonDataAsset();
    // Without data the figure still gets default materials, but its bounds are left alone.
    MeshRenderer* r = EnsureFigureRenderer(*gameObject(), data ? data->materials : SkeletonDataAsset::DefaultMaterials());
    if (r && data) r->SetLocalBounds(data->bounds);
}

}  // namespace engine
