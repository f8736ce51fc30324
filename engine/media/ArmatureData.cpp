/*
 * Turns a parsed armature document, or a list of animations made in code, into ArmatureData.
 * ParseArmatureData goes section by section: animations first, since the order list and the
 * default animation are looked up among them, then bones, slots and atlases. ReadBone and ReadPose
 * handle the nested bone objects; like the main parser they stop at the first problem, return
 * false and leave the reason in `why`. Sections are written straight into the output, so after a
 * failure it is partly filled and must be dropped. The ordered JSON type keeps members in file
 * order, and the lists built here inherit it.
 */
#include "engine/media/ArmatureData.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/log/Log.h"
#include "engine/media/MediaFiles.h"

using OJson = nlohmann::ordered_json;

namespace engine {

namespace {

// Applied separately to bones, slots and atlases, so each section may hold this many.
constexpr std::size_t kMaxParts = 4096;
constexpr std::size_t kMaxPoseKeys = 4096;
// Small enough for an int, so the cast of a checked play count cannot overflow.
constexpr double kMaxPlayTimes = 1e6;
// Below 2^24 (16777216), so whole coordinates stay exact when ReadPose narrows them to float.
constexpr double kMaxCoordinate = 1e7;
constexpr double kMaxDisplays = 4096;

// A field that is absent takes its value from `fallback`: with a fallback of x 10, y 5, rotation
// 0, the pose { "x": 12 } reads as 12, 5, 0. `out` is written only after all three numbers pass,
// so a failed read leaves it untouched.
bool ReadPose(const OJson& j, BoneTransform fallback, BoneTransform& out, std::string& why) {
    if (!j.is_object()) {
        why = "a pose is { \"x\", \"y\", \"rotation\" }";
        return false;
    }
    double x, y, r;
    if (!ReadMediaNumber(j, "x", -kMaxCoordinate, kMaxCoordinate, fallback.x, x, why) ||
        !ReadMediaNumber(j, "y", -kMaxCoordinate, kMaxCoordinate, fallback.y, y, why) ||
        !ReadMediaNumber(j, "rotation", -kMaxCoordinate, kMaxCoordinate, fallback.rotation, r, why))
        return false;
    out = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(r)};
    return true;
}

// The rest pose is read first because entries under "poses" borrow their missing fields from it.
// Errors are prefixed with the bone, and for a pose also the animation, so the final message
// points to the place in the file.
bool ReadBone(const std::string& name, const OJson& j, ArmatureBoneInfo& bone, std::string& why) {
    if (!j.is_object()) {
        why = "bone " + name + " must be an object";
        return false;
    }
    bone.name = name;
    if (!ReadPose(j, {}, bone.rest, why)) {
        why = "bone " + name + ": " + why;
        return false;
    }
    if (j.contains("parent")) {
        // IsMediaName refuses an empty string, so a root bone is written by leaving "parent" out.
        // Whether the parent exists can only be checked once all bones are read, in
        // ParseArmatureData.
        if (!j["parent"].is_string() || !IsMediaName(j["parent"].get<std::string>())) {
            why = "bone " + name + ": \"parent\" must be a bone name";
            return false;
        }
        bone.parent = j["parent"].get<std::string>();
    }
    if (!j.contains("poses")) return true;
    if (!j["poses"].is_object()) {
        why = "bone " + name + ": \"poses\" must be an object keyed by animation";
        return false;
    }
    for (auto it = j["poses"].begin(); it != j["poses"].end(); ++it) {
        std::vector<BonePoseKey> keys;
        const OJson& p = it.value();
        // A lone object is shorthand for a single key at time 0; since the last key is held, it
        // covers the whole animation. A "time" inside it is not read.
        if (p.is_object()) {
            BonePoseKey k;
            if (!ReadPose(p, bone.rest, k.pose, why)) {
                why = "bone " + name + ", pose " + it.key() + ": " + why;
                return false;
            }
            keys.push_back(k);
        } else if (p.is_array() && !p.empty() && p.size() <= kMaxPoseKeys) {
            for (const auto& e : p) {
                BonePoseKey k;
                double t = 0;
                if (!ReadPose(e, bone.rest, k.pose, why) ||
                    !ReadMediaNumber(e, "time", 0, kMaxMediaSeconds, 0, t, why)) {
                    why = "bone " + name + ", pose " + it.key() + ": " + why;
                    return false;
                }
                k.time = static_cast<float>(t);
                keys.push_back(k);
            }
            // The file may list keys in any order, but `poses` promises them sorted. A stable sort
            // keeps file order among equal times: 0.5 (A), 0, 0.5 (B) becomes 0, 0.5 (A), 0.5 (B).
            std::stable_sort(keys.begin(), keys.end(),
                             [](const BonePoseKey& a, const BonePoseKey& b) { return a.time < b.time; });
        } else {
            why = "bone " + name + ", pose " + it.key() + ": a pose or a list of timed poses";
            return false;
        }
        bone.poses[it.key()] = std::move(keys);
    }
    return true;
}

}  // namespace

std::shared_ptr<ArmatureData> ArmatureData::Create(std::string name,
                                                   std::vector<ArmatureAnimationInfo> animations) {
    auto data = std::make_shared<ArmatureData>();
    data->name = std::move(name);
    for (auto& a : animations) {
        // NaN compares false with 0, so the isfinite test is what catches it.
        if (!std::isfinite(a.duration) || a.duration < 0) {
            LogWarning("Armature data " + data->name + ": animation " + a.name +
                       " has a bad duration; using 0");
            a.duration = 0;
        }
        // 0 is kept, since it means endless.
        if (a.playTimes < 0) a.playTimes = 1;
        data->animationNames.push_back(a.name);
    }
    // Moved only after the loop, which corrects the entries in place and copies their names.
    data->animations = std::move(animations);
    return data;
}

// Linear search: the first of equal names wins, and no match gives null. The pointer goes into
// `animations`, so it dangles once that vector is cleared or reallocated.
const ArmatureAnimationInfo* ArmatureData::FindAnimation(std::string_view name) const {
    for (const auto& a : animations)
        if (a.name == name) return &a;
    return nullptr;
}

const ArmatureBoneInfo* ArmatureData::FindBone(std::string_view name) const {
    for (const auto& b : bones)
        if (b.name == name) return &b;
    return nullptr;
}

bool ParseArmatureData(const OJson& doc, ArmatureData& out, std::string& why) {
    out.animations.clear();
    // By the time the lambda runs, the name and duration have been checked; it adds the play
    // count, and its error text gets the animation's name in front.
    bool ok = ReadMediaAnimations(
        doc, "{ \"animations\": { name: { \"duration\": seconds, \"playTimes\": n } } }", why,
        [&out](const std::string& name, const OJson& a, double d, std::string& err) {
            double times = 1;
            if (!ReadMediaNumber(a, "playTimes", 0, kMaxPlayTimes, 1, times, err)) return false;
            // 2.0 passes and 2.5 is refused, so the cast to int loses nothing.
            if (times != std::floor(times)) {
                err = "\"playTimes\" must be a whole number";
                return false;
            }
            out.animations.push_back({name, static_cast<float>(d), static_cast<int>(times)});
            return true;
        });
    if (!ok) return false;

    // The order list decides; animations it leaves out follow in file order.
    out.animationNames.clear();
    // Names already placed by the order list. With animations idle, walk, run and the order [run],
    // the result is run, idle, walk.
    std::set<std::string> listed;
    if (doc.contains("animationNames")) {
        const OJson& order = doc["animationNames"];
        if (!order.is_array()) {
            why = "\"animationNames\" must be a list";
            return false;
        }
        for (const auto& n : order) {
            // The string test has to come first, because get<std::string>() throws on other types.
            // insert().second is false for a name listed before.
            if (!n.is_string() || !out.FindAnimation(n.get<std::string>()) ||
                !listed.insert(n.get<std::string>()).second) {
                why = "\"animationNames\" lists an unknown or repeated animation";
                return false;
            }
            out.animationNames.push_back(n.get<std::string>());
        }
    }
    for (const auto& a : out.animations)
        if (!listed.count(a.name)) out.animationNames.push_back(a.name);

    // Cleared even when the document has no default, so a reused object does not keep an old one.
    out.defaultAnimation.clear();
    if (doc.contains("defaultAnimation")) {
        if (!doc["defaultAnimation"].is_string() ||
            !out.FindAnimation(doc["defaultAnimation"].get<std::string>())) {
            why = "\"defaultAnimation\" must name an animation";
            return false;
        }
        out.defaultAnimation = doc["defaultAnimation"].get<std::string>();
    }

    out.bones.clear();
    if (doc.contains("bones")) {
        const OJson& bones = doc["bones"];
        if (!bones.is_object() || bones.size() > kMaxParts) {
            why = "\"bones\" must be an object keyed by bone name";
            return false;
        }
        for (auto it = bones.begin(); it != bones.end(); ++it) {
            if (!IsMediaName(it.key())) {
                why = "bad bone name";
                return false;
            }
            ArmatureBoneInfo bone;
            if (!ReadBone(it.key(), it.value(), bone, why)) return false;
            out.bones.push_back(std::move(bone));
        }
        // A second pass over the finished list, so a child may stand before its parent in the
        // file.
        for (const auto& b : out.bones)
            if (!b.parent.empty() && (b.parent == b.name || !out.FindBone(b.parent))) {
                why = "bone " + b.name + " has an unknown parent " + b.parent;
                return false;
            }
    }

    out.slots.clear();
    if (doc.contains("slots")) {
        const OJson& slots = doc["slots"];
        if (!slots.is_object() || slots.size() > kMaxParts) {
            why = "\"slots\" must be an object keyed by slot name";
            return false;
        }
        for (auto it = slots.begin(); it != slots.end(); ++it) {
            if (!IsMediaName(it.key()) || !it.value().is_object()) {
                why = "slot entries are name: { \"displayIndex\": i }";
                return false;
            }
            // The fallback of -1 for the count skips the range check and marks it as not given; a
            // written "displays": -1 is refused. With "displays": 3 the index may be -1 to 2. With
            // "displays": 0 only -1 fits, so the index must be written out, as its default of 0
            // would fail.
            double index = 0, count = -1;
            if (!ReadMediaNumber(it.value(), "displayIndex", -1, kMaxDisplays, 0, index, why) ||
                !ReadMediaNumber(it.value(), "displays", 0, kMaxDisplays, -1, count, why) ||
                index != std::floor(index) || count != std::floor(count) || (count >= 0 && index >= count)) {
                why = "slot " + it.key() +
                      ": display index and count must be whole numbers, the index below the count";
                return false;
            }
            out.slots.push_back({it.key(), static_cast<int>(index), static_cast<int>(count)});
        }
    }

    out.atlases.clear();
    if (doc.contains("atlases")) {
        const OJson& atlases = doc["atlases"];
        if (!atlases.is_array() || atlases.size() > kMaxParts) {
            why = "\"atlases\" must be a list of { \"name\": n, \"shader\": s }";
            return false;
        }
        for (const OJson& a : atlases) {
            bool named = a.is_object() && a.contains("name") && a["name"].is_string() &&
                         IsMediaName(a["name"].get<std::string>());
            // Builds on `named`, so `a` is known to be an object before its shader is looked up. A
            // missing shader is accepted, an empty one is not.
            bool shaderOk = named && (!a.contains("shader") || (a["shader"].is_string() &&
                                                                !a["shader"].get<std::string>().empty()));
            if (!shaderOk) {
                why = "atlas entries are { \"name\": n, \"shader\": s } with a non-empty shader name";
                return false;
            }
            std::string shader = a.contains("shader") ? a["shader"].get<std::string>() : kSpritesDefaultShader;
            // One material is made per entry, even when two atlases name the same shader; sharing
            // happens through this pointer.
            out.atlases.push_back({a["name"].get<std::string>(), std::make_shared<Material>(Shader::Find(shader))});
        }
    }
    return true;
}

}  // namespace engine
