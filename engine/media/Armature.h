// The armature runtime's bones and slots as the stand-in keeps them. Bone
// places are in armature space (rotation in radians): from the data's rest
// pose and its poses per animation, or from a scripted pose that holds until
// cleared.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/media/ArmatureData.h"

namespace engine {

class Component;

class Bone {
public:
    const std::string& name() const { return name_; }
    const std::string& parentName() const { return parent_; }

    // Where the bone is now, in armature space.
    const BoneTransform& global() const { return global_; }
    float globalX() const { return global_.x; }
    float globalY() const { return global_.y; }
    float rotation() const { return global_.rotation; }

    // A pose set from code wins over the data until cleared.
    void SetScriptedPose(BoneTransform pose);
    void ClearScriptedPose() { scripted_ = false; }
    bool hasScriptedPose() const { return scripted_; }

private:
    friend class Armature;
    std::string name_;
    std::string parent_;
    BoneTransform rest_;
    BoneTransform global_;
    BoneTransform scriptedPose_;
    bool scripted_ = false;
    std::map<std::string, std::vector<BonePoseKey>, std::less<>> poses_;
};

class Slot {
public:
    const std::string& name() const { return name_; }
    // -1 hides the slot. An index outside the slot's displays logs and is ignored.
    int displayIndex() const { return displayIndex_; }
    void SetDisplayIndex(int index);
    // -1 when the data gives no count.
    int displayCount() const { return displayCount_; }

private:
    friend class Armature;
    std::string name_;
    int displayIndex_ = 0;
    int displayCount_ = -1;
    Ref<Component> owner_;
};

// What an animation does to the bones at a time; `mask` empty means all bones.
struct PoseLayer {
    std::string animation;
    float time = 0;
    const std::vector<std::string>* mask = nullptr;
};

class Armature {
public:
    // Rebuilds bones and slots from the data (none clears them).
    void Build(std::shared_ptr<ArmatureData> data, Component* owner);

    // None when the name is unknown.
    Bone* GetBone(std::string_view name);
    const Bone* GetBone(std::string_view name) const;
    Slot* GetSlot(std::string_view name);
    const Slot* GetSlot(std::string_view name) const;
    const std::vector<std::unique_ptr<Bone>>& bones() const { return bones_; }
    const std::vector<std::unique_ptr<Slot>>& slots() const { return slots_; }

    // Mirrors the display; stored for queries.
    bool flipX = false;
    bool flipY = false;

    // A bone and, when `recursive`, every bone below it; unknown names give none.
    std::vector<std::string> BoneAndChildren(const std::string& bone, bool recursive) const;

    // Rest pose, then each layer in order over the bones it masks; scripted poses win.
    void ApplyPose(const std::vector<PoseLayer>& layers);

private:
    std::shared_ptr<ArmatureData> data_;
    std::vector<std::unique_ptr<Bone>> bones_;
    std::vector<std::unique_ptr<Slot>> slots_;
};

}  // namespace engine
