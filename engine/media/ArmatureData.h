// Data of the armature runtime: animations with their duration and default
// play count (0: endless), the animation order, bones in armature space with
// optional poses per animation, and slots with their display index.
#pragma once

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/asset/Asset.h"
#include "engine/render/Material.h"

namespace engine {

struct ArmatureAnimationInfo {
    std::string name;
    float duration = 0;  // seconds
    int playTimes = 1;   // 0: endless
};

// A bone's place in armature space; rotation in radians.
struct BoneTransform {
    float x = 0;
    float y = 0;
    float rotation = 0;
};

struct BonePoseKey {
    float time = 0;  // seconds into the animation
    BoneTransform pose;
};

struct ArmatureBoneInfo {
    std::string name;
    std::string parent;  // empty for a root bone
    BoneTransform rest;
    // Per animation: keys sorted by time, held before the first and after the last.
    std::map<std::string, std::vector<BonePoseKey>, std::less<>> poses;
};

struct ArmatureSlotInfo {
    std::string name;
    int displayIndex = 0;   // -1 hides the slot
    int displayCount = -1;  // -1: not given, any index from -1 up is accepted
};

// A texture atlas of the data and the one material every figure drawn from
// it shares.
struct ArmatureAtlasInfo {
    std::string name;
    std::shared_ptr<Material> material;
};

class ArmatureData : public Asset {
public:
    // Data made in code; bad durations read 0, negative play counts 1.
    static std::shared_ptr<ArmatureData> Create(std::string name,
                                                std::vector<ArmatureAnimationInfo> animations);

    std::vector<ArmatureAnimationInfo> animations;
    // The animation names in the data's own order.
    std::vector<std::string> animationNames;
    // Played when the component names none; empty plays nothing.
    std::string defaultAnimation;
    std::vector<ArmatureBoneInfo> bones;
    std::vector<ArmatureSlotInfo> slots;
    // In the data's order.
    std::vector<ArmatureAtlasInfo> atlases;

    const ArmatureAnimationInfo* FindAnimation(std::string_view name) const;
    const ArmatureBoneInfo* FindBone(std::string_view name) const;
};

// Reads an armature document (see MediaFiles.h for the kinds):
//   { "kind": "armature",
//     "animations": { name: { "duration": s, "playTimes": n } },
//     "animationNames": [ order ], "defaultAnimation": name,
//     "bones": { name: { "x", "y", "rotation", "parent",
//                        "poses": { anim: { "x", "y", "rotation" } | [ { "time", "x", "y", "rotation" } ] } }
//                        },
//     "slots": { name: { "displayIndex": i, "displays": n } },
//     "atlases": [ { "name": n, "shader": s (default "Sprites/Default") } ] }
bool ParseArmatureData(const nlohmann::ordered_json& doc, ArmatureData& out, std::string& why);

}  // namespace engine
