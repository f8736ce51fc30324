/*
 * Ties an armature and its animation controller to a game object. Bones and states are built on
 * first use or on MediaAwake, whichever comes first, and rebuilt when different data is set. Each
 * frame AdvanceMedia moves the animation, copies the sorting settings to the renderer and places
 * child objects on bones of the same name. Slot choices made too early are kept until there is
 * something to apply them to.
 */
#include "engine/media/ArmatureComponent.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/media/FigureRenderer.h"
#include "engine/media/SkeletonDataAsset.h"
#include "engine/render/MeshRenderer.h"

#include <numbers>

namespace engine {

ArmatureComponent::ArmatureComponent() : animation_(this) {}

// Builds on demand, so code that runs before MediaAwake gets a working controller. Without data
// nothing is built and the component stays open to a later build.
ArmatureAnimation& ArmatureComponent::animation() {
    if (!initialized_ && data_) Initialize();
    return animation_;
}

Armature& ArmatureComponent::armature() {
    if (!initialized_ && data_) Initialize();
    return armature_;
}

// Compares pointers, so changing the same data object in place triggers no rebuild. Before
// initialization the data is only stored; afterwards even a null pointer rebuilds, which clears
// bones and states.
void ArmatureComponent::SetArmatureData(std::shared_ptr<ArmatureData> data) {
    if (data == data_) return;
    data_ = std::move(data);
    if (initialized_) Initialize(true);
}

void ArmatureComponent::Initialize(bool overwrite) {
    if (initialized_ && !overwrite) return;
    // Must be set before anything below runs: posing calls back into armature(), which would start
    // Initialize again while the flag is false.
    initialized_ = true;
    armature_.Build(data_, this);
    animation_.SetData(data_);
    if (!data_) return;
    // Emptied before the call, so the choices apply once and a later rebuild does not repeat them.
    // This needs the slots that Build has just made.
    if (!pendingDisplays_.empty()) SetSlotDisplayIndices(std::exchange(pendingDisplays_, {}));
    const std::string& first = animationName.empty() ? data_->defaultAnimation : animationName;
    if (!first.empty())
        animation_.Play(first, playTimes);
    else
        animation_.ApplyPose();
}

// The sorting values are copied last because SyncRenderer does nothing while the object has no
// MeshRenderer.
void ArmatureComponent::MediaAwake() {
    Initialize();
    auto atlases = atlasMaterials();
    EnsureFigureRenderer(*gameObject(), atlases.empty() ? SkeletonDataAsset::DefaultMaterials() : atlases);
    SyncRenderer();
}

MeshRenderer* ArmatureComponent::meshRenderer() const {
    return gameObject() ? gameObject()->GetComponent<MeshRenderer>() : nullptr;
}

void ArmatureComponent::SyncRenderer() {
    if (MeshRenderer* r = meshRenderer()) {
        r->sortingOrder = sortingOrder;
        r->sortingLayerName = sortingLayerName;
    }
}

// The order matters: bones move first, so children follow this frame's pose, and sorting changes
// made by event listeners reach the renderer in the same frame.
void ArmatureComponent::AdvanceMedia(const Clock& clock) {
    if (!valid()) return;
    animation_.Advance(clock.deltaTime);
    SyncRenderer();
    FollowBonesWithChildren();
}

// Only direct children are matched, by object name. The bone sets x, y and the z angle; the
// child's own depth and other angles are kept.
void ArmatureComponent::FollowBonesWithChildren() {
    Transform* t = transform();
    if (!t) return;
    for (int i = 0; i < t->childCount(); ++i) {
        Transform* child = t->GetChild(i);
        const Bone* b = armature_.GetBone(child->gameObject()->name());
        if (!b) continue;
        Vector3 p = child->localPosition();
        child->SetLocalPosition({b->globalX(), b->globalY(), p.z});
        Vector3 e = child->localEulerAngles();
        // Bones turn in radians and transforms in degrees, so a rotation of pi/2 becomes 90.
        child->SetLocalEulerAngles({e.x, e.y, b->rotation() * 180.0f / std::numbers::pi_v<float>});
    }
}

void ArmatureComponent::AddEventListener(const std::string& type, ListenerKey key, ArmatureEvent::Fn fn) {
    events_[type].Add(std::move(key), std::move(fn));
}

void ArmatureComponent::AddEventListener(const std::string& type, const std::string& id,
                                         ArmatureEvent::Fn fn) {
    events_[type].Add(id, std::move(fn));
}

// Looks the type up with find, so removing from an unknown type creates no entry. An emptied entry
// stays in the map, which is why HasEventListener also checks for emptiness.
bool ArmatureComponent::RemoveEventListener(const std::string& type, const ListenerKey& key) {
    auto it = events_.find(type);
    return it != events_.end() && it->second.Remove(key);
}

bool ArmatureComponent::RemoveEventListener(const std::string& type, const std::string& id) {
    auto it = events_.find(type);
    return it != events_.end() && it->second.Remove(id);
}

bool ArmatureComponent::HasEventListener(const std::string& type) const {
    auto it = events_.find(type);
    return it != events_.end() && !it->second.empty();
}

void ArmatureComponent::DispatchEvent(const ArmatureEventObject& e) {
    auto it = events_.find(e.type);
    if (it == events_.end()) return;
    // The map may gain types while listeners run; the event object stays put.
    it->second.Raise(e.type, e);
}

void ArmatureComponent::SetSlotDisplayIndices(const std::vector<std::pair<std::string, int>>& indices) {
    if (!valid()) {
        // Replaces any earlier waiting list instead of merging with it.
        pendingDisplays_ = indices;
        return;
    }
    // An unknown slot only logs; the remaining pairs still apply.
    for (const auto& [name, index] : indices) {
        if (Slot* s = armature_.GetSlot(name))
            s->SetDisplayIndex(index);
        else
            LogWarning("Armature on " + ObjectPath() + ": slot not found: " + name);
    }
}

std::vector<std::shared_ptr<Material>> ArmatureComponent::atlasMaterials() const {
    std::vector<std::shared_ptr<Material>> out;
    if (data_)
        for (const auto& a : data_->atlases) out.push_back(a.material);
    return out;
}

std::shared_ptr<Material> ArmatureComponent::AtlasMaterial(int index) const {
    if (!data_ || index < 0 || static_cast<std::size_t>(index) >= data_->atlases.size()) {
        LogError("ArmatureComponent: no texture atlas " + std::to_string(index) + " on " + gameObject()->name());
        return nullptr;
    }
    return data_->atlases[static_cast<std::size_t>(index)].material;
}

// Reads the bones as they are and, being const, never builds them: before initialization every
// name is reported as not found. A missing bone gives the object's own position.
Vector3 ArmatureComponent::BoneWorldPoint(const std::string& bone) const {
    const Transform* t = transform();
    if (!t) return {};
    const Bone* b = armature_.GetBone(bone);
    if (!b) {
        LogError("Armature on " + ObjectPath() + ": bone not found: " + bone);
        return t->position();
    }
    return t->TransformPoint({b->globalX(), b->globalY(), t->localPosition().z});
}

}  // namespace engine
