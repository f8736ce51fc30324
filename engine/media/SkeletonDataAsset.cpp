#include "engine/media/SkeletonDataAsset.h"

#include <cmath>
#include <set>

#include "engine/log/Log.h"
#include "engine/media/MediaFiles.h"

using OJson = nlohmann::ordered_json;

namespace engine {

namespace {

constexpr std::size_t kMaxParts = 4096;

// Names from a list of strings or from the keys of an object.
bool ReadNames(const OJson& doc, const char* key, std::vector<std::string>& out, std::string& why) {
    out.clear();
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
    auto add = [&](const std::string& name) {
        if (!IsMediaName(name) || !seen.insert(name).second) {
            why = std::string("bad or repeated name in \"") + key + "\"";
            return false;
        }
        out.push_back(name);
        return true;
    };
    if (v.is_object()) {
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

}  // namespace

std::shared_ptr<SkeletonDataAsset> SkeletonDataAsset::Create(std::string name,
                                                             std::vector<SkeletonAnimationInfo> animations) {
    auto data = std::make_shared<SkeletonDataAsset>();
    data->name = std::move(name);
    for (auto& a : animations)
        if (!std::isfinite(a.duration) || a.duration < 0) {
            LogWarning("Skeleton data " + data->name + ": animation " + a.name +
                       " has a bad duration; using 0");
            a.duration = 0;
        }
    data->animations = std::move(animations);
    return data;
}

const SkeletonAnimationInfo* SkeletonDataAsset::FindAnimation(std::string_view name) const {
    for (const auto& a : animations)
        if (a.name == name) return &a;
    return nullptr;
}

bool ParseSkeletonData(const OJson& doc, SkeletonDataAsset& out, std::string& why) {
    out.animations.clear();
    bool ok = ReadMediaAnimations(doc, "{ \"animations\": { name: { \"duration\": seconds } } }", why,
                                  [&out](const std::string& name, const OJson&, double d, std::string&) {
                                      out.animations.push_back({name, static_cast<float>(d)});
                                      return true;
                                  });
    if (!ok) return false;
    return ReadNames(doc, "bones", out.bones, why) && ReadNames(doc, "slots", out.slots, why);
}

}  // namespace engine
