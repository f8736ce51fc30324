// Data of the track-based skeleton runtime: animation names with their
// durations, and the bone and slot names.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/asset/Asset.h"

namespace engine {

struct SkeletonAnimationInfo {
    std::string name;
    float duration = 0;  // seconds
};

class SkeletonDataAsset : public Asset {
public:
    // Data made in code; negative or non-finite durations read 0.
    static std::shared_ptr<SkeletonDataAsset> Create(std::string name,
                                                     std::vector<SkeletonAnimationInfo> animations);

    // In file order.
    std::vector<SkeletonAnimationInfo> animations;
    std::vector<std::string> bones;
    std::vector<std::string> slots;

    // None when the name is unknown.
    const SkeletonAnimationInfo* FindAnimation(std::string_view name) const;
};

// Reads `{ "animations": { name: { "duration": s } }, "bones": [...], "slots": [...] }`;
// bones and slots may also be objects keyed by name.
bool ParseSkeletonData(const nlohmann::ordered_json& doc, SkeletonDataAsset& out, std::string& why);

}  // namespace engine
