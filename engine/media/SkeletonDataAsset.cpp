/*
 * Builds skeleton data from JSON or from animations given in code, and finds animations by name.
 * ParseSkeletonData works in stages: animations, bone and slot names, bone poses, then materials
 * and bounds. The first stage to fail ends the parse with the reason in why, and the output may
 * then be half filled, so use it only after a true result. Bones, slots, materials and bounds may
 * be absent and then stay empty or take defaults.
 */
#include "engine/media/SkeletonDataAsset.h"

#include <cmath>
#include <set>

#include "engine/log/Log.h"
#include "engine/media/MediaFiles.h"

using OJson = nlohmann::ordered_json;

namespace engine {

namespace {

// Limit for bones, slots and materials, applied to each list separately.
constexpr std::size_t kMaxParts = 4096;

// Names from a list of strings or from the keys of an object.
bool ReadNames(const OJson& doc, const char* key, std::vector<std::string>& out, std::string& why) {
    out.clear();
    // Checked before the lookup, because operator[] on a const JSON object requires the key to
    // exist.
    if (!doc.contains(key)) return true;
    const OJson& v = doc[key];
    if (!v.is_array() && !v.is_object()) {
        why = std::string("\"") + key + "\" must be a list of names or an object keyed by name";
        return false;
    }
    if (v.size() > kMaxParts) {
        why = std::string("too many ") + key;
        return false;
    }
    std::set<std::string> seen;
    // Adds one name and refuses repeats: ["hip", "arm", "hip"] fails at the third entry. Both
    // input forms go through it, so the same rules hold for list entries and object keys.
    auto add = [&](const std::string& name) {
        if (!IsMediaName(name) || !seen.insert(name).second) {
            why = std::string("bad or repeated name in \"") + key + "\"";
            return false;
        }
        out.push_back(name);
        return true;
    };
    if (v.is_object()) {
        // Only the keys matter here; for bones, ReadBonePoses reads the values afterwards.
        for (auto it = v.begin(); it != v.end(); ++it)
            if (!add(it.key())) return false;
        return true;
    }
    for (const auto& e : v) {
        if (!e.is_string()) {
            why = std::string("\"") + key + "\" must hold names";
            return false;
        }
        if (!add(e.get<std::string>())) return false;
    }
    return true;
}

constexpr double kMaxCoordinate = 1e6;

// Runs after ReadNames has accepted the bone names, so the keys are stored without another check.
bool ReadBonePoses(const OJson& doc, SkeletonDataAsset& out, std::string& why) {
    out.bonePoses.clear();
    // The list form of "bones" carries names only, so there are no poses to read.
    if (!doc.contains("bones") || !doc["bones"].is_object()) return true;
    for (auto it = doc["bones"].begin(); it != doc["bones"].end(); ++it) {
        const OJson& b = it.value();
        // A bone given as null or {} has a name but no pose. It gets no entry, and
        // SkeletonComponent::BonePose falls back to the origin.
        if (b.is_null() || (b.is_object() && b.empty())) continue;
        double x = 0, y = 0, r = 0;
        // Missing fields read as 0, so { "x": 3 } becomes x 3, y 0, rotation 0. On failure the
        // message is replaced by one that names the bone.
        if (!b.is_object() || !ReadMediaNumber(b, "x", -kMaxCoordinate, kMaxCoordinate, 0, x, why) ||
            !ReadMediaNumber(b, "y", -kMaxCoordinate, kMaxCoordinate, 0, y, why) ||
            !ReadMediaNumber(b, "rotation", -kMaxCoordinate, kMaxCoordinate, 0, r, why)) {
            why = "bone " + it.key() + ": a pose is { \"x\", \"y\", \"rotation\" }";
            return false;
        }
        out.bonePoses[it.key()] = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(r)};
    }
    return true;
}

// Reads [x, y]. The range is checked on the doubles before narrowing to float, and a and b are
// written only when both numbers pass.
bool ReadPair(const OJson& j, float& a, float& b) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
    double x = j[0].get<double>(), y = j[1].get<double>();
    if (!std::isfinite(x) || !std::isfinite(y) || std::abs(x) > kMaxCoordinate || std::abs(y) > kMaxCoordinate)
        return false;
    a = static_cast<float>(x);
    b = static_cast<float>(y);
    return true;
}

// The materials and bounds the figure's renderer takes.
bool ReadFigureLook(const OJson& doc, SkeletonDataAsset& out, std::string& why) {
    out.materials = SkeletonDataAsset::DefaultMaterials();
    if (doc.contains("materials")) {
        const OJson& m = doc["materials"];
        if (!m.is_array() || m.empty() || m.size() > kMaxParts) {
            why = "\"materials\" must be a non-empty list of shader names";
            return false;
        }
        // Drops the default set only once the list is known to be non-empty, so a listed set
        // replaces the defaults instead of adding to them.
        out.materials.clear();
        for (const auto& e : m) {
            if (!e.is_string() || e.get<std::string>().empty()) {
                why = "\"materials\" must be a non-empty list of shader names";
                return false;
            }
            // A shader listed twice yields two separate materials, keeping list order.
            out.materials.push_back(std::make_shared<Material>(Shader::Find(e.get<std::string>())));
        }
    }
    out.bounds = {};
    if (doc.contains("bounds")) {
        const OJson& b = doc["bounds"];
        Vector3 c, size;
        // The contains checks come first because the lookups after them need both keys. A size of
        // 0 is accepted, a negative one refused; z is not read from the file.
        if (!b.is_object() || !b.contains("center") || !b.contains("size") || !ReadPair(b["center"], c.x, c.y) ||
            !ReadPair(b["size"], size.x, size.y) || size.x < 0 || size.y < 0) {
            why = "\"bounds\" must be { \"center\": [x, y], \"size\": [w, h] }";
            return false;
        }
        out.bounds = Bounds(c, size);
    }
    return true;
}

}  // namespace

std::shared_ptr<SkeletonDataAsset> SkeletonDataAsset::Create(std::string name,
                                                             std::vector<SkeletonAnimationInfo> animations) {
    auto data = std::make_shared<SkeletonDataAsset>();
    data->name = std::move(name);
    // Data built in code is repaired instead of refused: a NaN, infinite or negative duration
    // becomes 0 with a warning. The name is moved into data first so the warning can show it.
    for (auto& a : animations)
        if (!std::isfinite(a.duration) || a.duration < 0) {
            LogWarning("Skeleton data " + data->name + ": animation " + a.name +
                       " has a bad duration; using 0");
            a.duration = 0;
        }
    data->animations = std::move(animations);
    return data;
}

std::vector<std::shared_ptr<Material>> SkeletonDataAsset::DefaultMaterials() {
    // Makes a new material on each call, so figures that use the default do not share one
    // instance.
    return {std::make_shared<Material>(Shader::Find(kSpritesDefaultShader))};
}

const SkeletonAnimationInfo* SkeletonDataAsset::FindAnimation(std::string_view name) const {
    // The first match wins if a name repeats. The pointer refers into the animations vector and is
    // valid only until that vector changes.
    for (const auto& a : animations)
        if (a.name == name) return &a;
    return nullptr;
}

bool ParseSkeletonData(const OJson& doc, SkeletonDataAsset& out, std::string& why) {
    out.animations.clear();
    bool ok = ReadMediaAnimations(doc, "{ \"animations\": { name: { \"duration\": seconds } } }", why,
                                  [&out](const std::string& name, const OJson&, double d, std::string&) {
                                      // Name and duration were already checked by
                                      // ReadMediaAnimations, so this callback refuses nothing.
                                      out.animations.push_back({name, static_cast<float>(d)});
                                      return true;
                                  });
    if (!ok) return false;
    if (!ReadNames(doc, "bones", out.bones, why) || !ReadNames(doc, "slots", out.slots, why)) return false;
    return ReadBonePoses(doc, out, why) && ReadFigureLook(doc, out, why);
}

}  // namespace engine
