// Data of the track-based skeleton runtime: animation names with their
// durations, and the bone and slot names.
#pragma once

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/asset/Asset.h"
#include "engine/math/Math.h"
#include "engine/media/ArmatureData.h"
#include "engine/render/Material.h"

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
    // Bone poses in the figure's space (rotation in degrees); bones without
    // one sit at the origin.
    std::map<std::string, BoneTransform, std::less<>> bonePoses;
    // One material per shader the figure draws with; never empty.
    std::vector<std::shared_ptr<Material>> materials{DefaultMaterials()};
    // The figure's extent in its object's space.
    Bounds bounds;

    static std::vector<std::shared_ptr<Material>> DefaultMaterials();

    // None when the name is unknown.
    const SkeletonAnimationInfo* FindAnimation(std::string_view name) const;
};

// Reads `{ "animations": { name: { "duration": s } }, "bones": [...], "slots": [...],
//          "materials": [shader, ...], "bounds": { "center": [x, y], "size": [w, h] } }`;
// bones and slots may also be objects keyed by name, a bone's value then
// giving its pose { "x", "y", "rotation" }.
bool ParseSkeletonData(const nlohmann::ordered_json& doc, SkeletonDataAsset& out, std::string& why);

}  // namespace engine
