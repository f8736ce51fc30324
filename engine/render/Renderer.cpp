/*
 * Keeps the sorting layer list and the parts shared by all renderers: world bounds, material slots
 * and entry into the visibility test. Material slots start out shared; InstanceSlot swaps a slot
 * for a private copy on demand, and instances_ remembers which materials are such copies.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {
// Built on first use, so code that runs during static initialisation can already read it.
std::vector<std::string>& LayerList() {
    static std::vector<std::string> layers{"Default"};
    return layers;
}
}  // namespace

int SortingLayer::GetLayerValueFromName(const std::string& name) {
    const auto& l = LayerList();
    auto it = std::find(l.begin(), l.end(), name);
    // SetLayers keeps "Default" in the list, so this second search finds it. With Back, Default,
    // UI the name UI gives 2 and an unknown name gives 1.
    if (it == l.end()) it = std::find(l.begin(), l.end(), "Default");
    return static_cast<int>(it - l.begin());
}

const std::vector<std::string>& SortingLayer::layers() { return LayerList(); }

void SortingLayer::SetLayers(std::vector<std::string> names) {
    if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
    LayerList() = std::move(names);
}

Bounds Renderer::bounds() const {
    Bounds lb = localBounds();
    const Transform* t = transform();
    Vector3 mn = lb.min(), mx = lb.max();
    // Starts at a real corner; starting from an empty box would pull the origin into the result.
    // All eight corners are needed because rotation can make any of them the extreme one.
    Bounds out(t->TransformPoint(mn), {});
    for (int i = 0; i < 8; ++i) {
        Vector3 c{(i & 1) ? mx.x : mn.x, (i & 2) ? mx.y : mn.y, (i & 4) ? mx.z : mn.z};
        out.Encapsulate(t->TransformPoint(c));
    }
    return out;
}

std::shared_ptr<Material> Renderer::sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    if (materials_.empty()) materials_.push_back(std::move(m));
    else materials_[0] = std::move(m);
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> list) { materials_ = std::move(list); }

bool Renderer::IsInstance(const std::shared_ptr<Material>& m) const {
    if (!m) return false;
    for (const auto& w : instances_)
        if (w.lock() == m) return true;
    return false;
}

// Needs i below the slot count. An empty slot stays empty, and a slot that already holds a copy
// made here is returned unchanged, so repeated calls give the same material.
std::shared_ptr<Material> Renderer::InstanceSlot(std::size_t i) {
    auto& slot = materials_[i];
    if (!slot || IsInstance(slot)) return slot;
    auto copy = std::make_shared<Material>(*slot);
    copy->name = slot->name + " (Instance)";
    // The list holds weak pointers, so it does not keep replaced copies alive; expired ones are
    // cleared before each new entry.
    std::erase_if(instances_, [](const std::weak_ptr<Material>& w) { return w.expired(); });
    instances_.push_back(copy);
    slot = copy;
    return slot;
}

std::shared_ptr<Material> Renderer::material() { return materials_.empty() ? nullptr : InstanceSlot(0); }

std::vector<std::shared_ptr<Material>> Renderer::materials() {
    for (std::size_t i = 0; i < materials_.size(); ++i) InstanceSlot(i);
    return materials_;
}

void Renderer::OnEnable() {
    if (Engine::HasCurrent()) RenderSystem::Get().Track(this);
}

}  // namespace engine
