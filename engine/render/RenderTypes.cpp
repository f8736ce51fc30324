/*
 * Tells the component registry which members of the render components can be reached by name. A
 * plain public member is bound as a Field, while state behind accessors is bound as a Property
 * with a getter and a setter, so writes go through the same setter that code uses. The derived
 * renderers name Renderer as their base instead of repeating its entries.
 */
#include "engine/asset/Registry.h"
#include "engine/render/Render.h"

namespace engine {

namespace {
using Materials = std::vector<std::shared_ptr<Material>>;
}  // namespace

// The quoted names are the keys by which the registry knows each type and member, so renaming a
// C++ member leaves them as they are, while changing a string changes the key.
void RegisterRenderTypes() {
    RegisterRenderAssetKinds();

    // The material entries use the shared accessors on purpose: material() and materials() put a
    // private copy into the slot, so merely reading a property through them would change the
    // renderer. The list getter returns a copy, so editing the result has no effect until it is
    // set back.
    RegisterComponent<Renderer>("Renderer")
        .Field("sortingLayerName", &Renderer::sortingLayerName)
        .Field("sortingOrder", &Renderer::sortingOrder)
        .Property<std::shared_ptr<Material>>(
            "sharedMaterial", [](const Renderer& r) { return r.sharedMaterial(); },
            [](Renderer& r, std::shared_ptr<Material> m) { r.SetSharedMaterial(std::move(m)); })
        .Property<Materials>(
            "sharedMaterials", [](const Renderer& r) { return r.sharedMaterials(); },
            [](Renderer& r, Materials m) { r.SetSharedMaterials(std::move(m)); })
        // Read-only: the render phase decides it.
        .Property<bool>(
            "isVisible", [](const Renderer& r) { return r.isVisible(); }, [](Renderer&, bool) {});

    // The sprite, draw mode and size are private state with setters and so are properties; the
    // colour, flips and mask interaction are written directly.
    RegisterComponent<SpriteRenderer>("SpriteRenderer")
        .Base<Renderer>()
        .Property<std::shared_ptr<Sprite>>(
            "sprite", [](const SpriteRenderer& r) { return r.sprite(); },
            [](SpriteRenderer& r, std::shared_ptr<Sprite> s) { r.SetSprite(std::move(s)); })
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("maskInteraction", &SpriteRenderer::maskInteraction)
        .Property<SpriteDrawMode>(
            "drawMode", [](const SpriteRenderer& r) { return r.drawMode(); },
            [](SpriteRenderer& r, SpriteDrawMode m) { r.SetDrawMode(m); })
        .Property<Vector2>(
            "size", [](const SpriteRenderer& r) { return r.size(); }, [](SpriteRenderer& r, Vector2 s) { r.SetSize(s); });

    // Here the sprite is a plain member, unlike that of SpriteRenderer, so assigning it runs no
    // setter.
    RegisterComponent<SpriteMask>("SpriteMask")
        .Base<Renderer>()
        .Field("sprite", &SpriteMask::sprite)
        .Field("isCustomRangeActive", &SpriteMask::isCustomRangeActive)
        .Field("frontSortingLayerName", &SpriteMask::frontSortingLayerName)
        .Field("frontSortingOrder", &SpriteMask::frontSortingOrder)
        .Field("backSortingLayerName", &SpriteMask::backSortingLayerName)
        .Field("backSortingOrder", &SpriteMask::backSortingOrder);

    // Adds no entries of its own; what it exposes comes from Renderer.
    RegisterComponent<MeshRenderer>("MeshRenderer").Base<Renderer>();

    // Has no renderer base because a sorting group is a plain component; its layer and order are
    // its own members, separate from those of any renderer on the same object.
    RegisterComponent<SortingGroup>("SortingGroup")
        .Field("sortingLayerName", &SortingGroup::sortingLayerName)
        .Field("sortingOrder", &SortingGroup::sortingOrder);

    // Positions are read and replaced as a whole list; a single point is changed by reading the
    // list, editing it and setting it back.
    RegisterComponent<LineRenderer>("LineRenderer")
        .Base<Renderer>()
        .Property<std::vector<Vector3>>(
            "positions", [](const LineRenderer& r) { return r.GetPositions(); },
            [](LineRenderer& r, std::vector<Vector3> p) { r.SetPositions(std::move(p)); })
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("widthMultiplier", &LineRenderer::widthMultiplier)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor)
        .Field("numCapVertices", &LineRenderer::numCapVertices)
        .Field("numCornerVertices", &LineRenderer::numCornerVertices)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("loop", &LineRenderer::loop);

    RegisterComponent<SpriteShapeRenderer>("SpriteShapeRenderer")
        .Base<Renderer>()
        .Field("color", &SpriteShapeRenderer::color);
}

}  // namespace engine
