// Base of everything drawn: sprite, mesh, line, skeleton and armature
// renderers. Colliders size themselves to a renderer's local bounds.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"

namespace engine {

class DebugCanvas;

// The project's sorting layers, drawn in list order; "Default" is always there.
class SortingLayer {
public:
    // Names not in the list sort as "Default".
    static int GetLayerValueFromName(const std::string& name);
    static const std::vector<std::string>& layers();
    // "Default" is added at the front when missing.
    static void SetLayers(std::vector<std::string> names);
};

class Renderer : public Component {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    // Bounds in the object's local space (no renderer content: empty at the origin).
    virtual Bounds localBounds() const { return {}; }
    // World axis-aligned bounds of the local bounds under the full transform.
    Bounds bounds() const;

    // Materials as assigned; several renderers may share them.
    std::shared_ptr<Material> sharedMaterial() const;
    // Replaces the first slot (makes one when the list is empty).
    void SetSharedMaterial(std::shared_ptr<Material> m);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> list);

    // This renderer's own copy of the first material, made on first access and
    // put in the slot (so sharedMaterial returns it from then on); the material
    // it was copied from is left untouched. None when there is no material.
    std::shared_ptr<Material> material();
    // Assigned as is: the next material() call copies it again.
    void SetMaterial(std::shared_ptr<Material> m) { SetSharedMaterial(std::move(m)); }
    // Own copies of every slot, made where not made yet.
    std::vector<std::shared_ptr<Material>> materials();
    void SetMaterials(std::vector<std::shared_ptr<Material>> list) { SetSharedMaterials(std::move(list)); }
    // True when the slot holds a copy this renderer made.
    bool IsInstance(const std::shared_ptr<Material>& m) const;

    // The values are copied in and out; an empty block removes the override.
    void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
    bool HasPropertyBlock() const { return !block_.isEmpty(); }
    const MaterialPropertyBlock& propertyBlock() const { return block_; }

    // Runs while the debug picture is drawn, once per frame for an enabled
    // renderer on an active object, in sorting order; earlier renderers are
    // already painted. The base paints nothing.
    virtual void DrawDebug(DebugCanvas& canvas) const { (void)canvas; }

    // Seen by an enabled camera at the last render phase.
    bool isVisible() const { return visible_; }

    // Joins the render phase's visibility test; a subclass overriding it calls the base.
    void OnEnable() override;

private:
    friend class RenderSystem;
    bool visible_ = false;
    bool tracked_ = false;
    std::shared_ptr<Material> InstanceSlot(std::size_t i);
    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<std::weak_ptr<Material>> instances_;
    MaterialPropertyBlock block_;
};

}  // namespace engine
