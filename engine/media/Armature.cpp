/*
 * Holds the runtime bones and slots of an armature and works out each bone's pose. Build fills
 * both lists from the shared data, with bones starting at rest; ApplyPose then recomputes them
 * from the given layers, sampling keys through Sample and Lerp. A scripted pose overrides the
 * layers. Lookups go by name, and slot display changes are emitted as trace records.
 */
#include "engine/media/Armature.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/media/MediaSystem.h"

namespace engine {

namespace {

std::string PathOf(const Ref<Component>& owner) {
    Component* c = owner.Get();
    return c && c->gameObject() ? c->gameObject()->Path() : "(no object)";
}

BoneTransform Lerp(const BoneTransform& a, const BoneTransform& b, float t) {
    // Rotation blends as a plain number with no wrap-around: halfway from 350 to 10 is 180.
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.rotation + (b.rotation - a.rotation) * t};
}

// Needs at least one key, which ApplyPose checks, and keys in ascending time; outside them the end
// poses hold. Keys at 0 and 2 sampled at 0.5 blend with t = 0.25.
BoneTransform Sample(const std::vector<BonePoseKey>& keys, float time) {
    if (keys.size() == 1 || time <= keys.front().time) return keys.front().pose;
    if (time >= keys.back().time) return keys.back().pose;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (time > keys[i].time) continue;
        float span = keys[i].time - keys[i - 1].time;
        float t = span > 0 ? (time - keys[i - 1].time) / span : 1;
        return Lerp(keys[i - 1].pose, keys[i].pose, t);
    }
    return keys.back().pose;
}

}  // namespace

void Bone::SetScriptedPose(BoneTransform pose) {
    if (!std::isfinite(pose.x) || !std::isfinite(pose.y) || !std::isfinite(pose.rotation)) {
        LogWarning("Bone " + name_ + ": scripted pose must be finite; ignored");
        return;
    }
    scriptedPose_ = pose;
    scripted_ = true;
    // Written at once, so the pose shows before the next ApplyPose.
    global_ = pose;
}

void Slot::SetDisplayIndex(int index) {
    // With displayCount_ 3, -1 to 2 are accepted; a negative count turns the upper check off.
    if (index < -1 || (displayCount_ >= 0 && index >= displayCount_)) {
        LogWarning("Slot " + name_ + " on " + PathOf(owner_) + ": display index " + std::to_string(index) +
                   " is out of range; ignored");
        return;
    }
    if (index == displayIndex_) return;
    displayIndex_ = index;
    TraceRecord r = TraceRecord::object();
    r["object"] = PathOf(owner_);
    r["runtime"] = "armature";
    r["call"] = "displayIndex";
    r["name"] = name_;
    r["displayIndex"] = index;
    Trace::Get().Emit(kAnimTraceKind, std::move(r));
}

void Armature::Build(std::shared_ptr<ArmatureData> data, Component* owner) {
    data_ = std::move(data);
    // Frees the old objects, so pointers from GetBone and GetSlot dangle after a rebuild. Null
    // data leaves both lists empty.
    bones_.clear();
    slots_.clear();
    if (!data_) return;
    for (const auto& b : data_->bones) {
        auto bone = std::make_unique<Bone>();
        bone->name_ = b.name;
        bone->parent_ = b.parent;
        bone->rest_ = b.rest;
        bone->global_ = b.rest;
        bone->poses_ = b.poses;
        bones_.push_back(std::move(bone));
    }
    for (const auto& s : data_->slots) {
        auto slot = std::make_unique<Slot>();
        slot->name_ = s.name;
        // Set directly, so the initial index is neither range-checked nor traced here.
        slot->displayIndex_ = s.displayIndex;
        slot->displayCount_ = s.displayCount;
        slot->owner_ = owner;
        slots_.push_back(std::move(slot));
    }
}

Bone* Armature::GetBone(std::string_view name) {
    // With duplicate names the first wins.
    for (auto& b : bones_)
        if (b->name_ == name) return b.get();
    return nullptr;
}

const Bone* Armature::GetBone(std::string_view name) const {
    return const_cast<Armature*>(this)->GetBone(name);
}

Slot* Armature::GetSlot(std::string_view name) {
    for (auto& s : slots_)
        if (s->name_ == name) return s.get();
    return nullptr;
}

const Slot* Armature::GetSlot(std::string_view name) const {
    return const_cast<Armature*>(this)->GetSlot(name);
}

std::vector<std::string> Armature::BoneAndChildren(const std::string& bone, bool recursive) const {
    std::vector<std::string> out;
    if (!GetBone(bone)) return out;
    out.push_back(bone);
    if (!recursive) return out;
    // Breadth-first over parent links; the set guards against cycles in the data.
    std::set<std::string> seen{bone};
    // out grows while it is walked, so this uses an index: root with children a and b, and c under
    // a, gives root, a, b, c.
    for (std::size_t i = 0; i < out.size(); ++i)
        for (const auto& b : bones_)
            if (b->parent_ == out[i] && seen.insert(b->name_).second) out.push_back(b->name_);
    return out;
}

void Armature::ApplyPose(const std::vector<PoseLayer>& layers) {
    for (auto& b : bones_) {
        if (b->scripted_) {
            b->global_ = b->scriptedPose_;
            continue;
        }
        // Starting from rest each time leaves nothing over from the last call, and a bone that no
        // layer drives stays at rest.
        BoneTransform pose = b->rest_;
        for (const auto& layer : layers) {
            // A null or empty mask lets the layer reach every bone that is not scripted.
            if (layer.mask && !layer.mask->empty() &&
                std::find(layer.mask->begin(), layer.mask->end(), b->name_) == layer.mask->end())
                continue;
            auto it = b->poses_.find(layer.animation);
            // A later layer replaces the earlier pose outright, without blending; one with no keys
            // for this bone leaves it alone.
            if (it != b->poses_.end() && !it->second.empty()) pose = Sample(it->second, layer.time);
        }
        b->global_ = pose;
    }
}

}  // namespace engine
