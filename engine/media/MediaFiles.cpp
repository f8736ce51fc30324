/*
 * Loads media description files into assets and supplies the checks their parsers share. Each
 * loader reads the JSON through ReadMediaJson, validates its fields, builds the asset and passes
 * it to Named for its name and path. A failure at any step is logged once through Refuse and gives
 * a null asset, so a half-read one never gets out. RegisterMediaAssetKinds ties the loaders to
 * their file suffixes and has to run before assets are looked up by kind.
 */
#include "engine/media/MediaFiles.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/data/JsonRead.h"
#include "engine/log/Log.h"
#include "engine/media/ArmatureData.h"
#include "engine/media/SkeletonDataAsset.h"
#include "engine/media/TimelineAsset.h"
#include "engine/media/VideoClip.h"

namespace fs = std::filesystem;
using OJson = nlohmann::ordered_json;

namespace engine {

namespace {

bool EndsWith(const std::string& s, const char* suffix) {
    std::string x = suffix;
    // The length test guards the unsigned subtraction, which would wrap for a string shorter than
    // the suffix.
    return s.size() >= x.size() && s.compare(s.size() - x.size(), x.size(), x) == 0;
}

// The resource path's last part; a file loaded directly is named after its file.
std::string AssetName(const std::string& file, const std::string& resourcePath) {
    if (!resourcePath.empty()) {
        auto slash = resourcePath.rfind('/');
        return slash == std::string::npos ? resourcePath : resourcePath.substr(slash + 1);
    }
    std::string base = fs::path(file).filename().string();
    for (const char* suffix : {kSkeletonSuffix, kArmatureSuffix, kVideoSuffix, kTimelineSuffix})
        if (EndsWith(base, suffix)) return base.substr(0, base.size() - std::string(suffix).size());
    return base;
}

// Overwrites whatever name the asset was built with, which is why the loaders can pass an empty
// one to Create. `path` stays empty for a file loaded directly.
template <class A>
std::shared_ptr<Asset> Named(std::shared_ptr<A> a, const std::string& file, const std::string& resourcePath) {
    a->name = AssetName(file, resourcePath);
    a->path = resourcePath;
    return a;
}

void Refuse(const char* what, const std::string& file, const std::string& why) {
    LogError(std::string(what) + " " + file + ": " + why);
}

}  // namespace

// Length is counted in bytes. Reading them as unsigned char keeps UTF-8 bytes of 0x80 and up from
// turning negative and being taken for control characters, so non-ASCII names pass.
bool IsMediaName(const std::string& name) {
    if (name.empty() || name.size() > kMaxMediaNameLength) return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F) return false;
    return true;
}

bool ReadMediaJson(const std::string& file, OJson& out, std::string& why) {
    // Depth and size limits are handed to the reader, so an oversized or deeply nested file is
    // refused there.
    JsonParseResult r = ReadUntrustedJsonFile(file, out, {.maxDepth = kMaxJsonDepth, .maxBytes = kMaxMediaFileBytes});
    if (!r) {
        why = r.message;
        return false;
    }
    if (!out.is_object()) {
        why = "expected a JSON object";
        return false;
    }
    return true;
}

// Walks "animations" in file order and calls `each` with the name, the entry, its checked duration
// and the error text. The first false from `each` ends the walk, and entries already handed over
// are not taken back.
bool ReadMediaAnimations(const OJson& doc, const char* shape, std::string& why,
                         const std::function<bool(const std::string&, const OJson&, double, std::string&)>& each) {
    constexpr std::size_t kMaxAnimations = 4096;
    if (!doc.is_object() || !doc.contains("animations") || !doc["animations"].is_object()) {
        why = std::string("expected ") + shape;
        return false;
    }
    const OJson& anims = doc["animations"];
    if (anims.size() > kMaxAnimations) {
        why = "too many animations";
        return false;
    }
    for (auto it = anims.begin(); it != anims.end(); ++it) {
        if (!IsMediaName(it.key())) {
            why = "bad animation name";
            return false;
        }
        if (!it.value().is_object() || !it.value().contains("duration")) {
            why = "animation " + it.key() + " needs a duration";
            return false;
        }
        double d = 0;
        if (!ReadMediaNumber(it.value(), "duration", 0, kMaxMediaSeconds, 0, d, why) ||
            !each(it.key(), it.value(), d, why)) {
            why = "animation " + it.key() + ": " + why;
            return false;
        }
    }
    return true;
}

// The fallback is returned as it is, without the range check, so callers can use a value outside
// lo..hi to mean "not given". Both bounds are inclusive, and `out` is left alone on failure.
bool ReadMediaNumber(const OJson& obj, const char* key, double lo, double hi, double fallback, double& out,
                     std::string& why) {
    // Must precede the lookup: operator[] on a const object requires the key to exist.
    if (!obj.contains(key)) {
        out = fallback;
        return true;
    }
    const OJson& v = obj[key];
    if (!v.is_number()) {
        why = std::string("\"") + key + "\" must be a number";
        return false;
    }
    double d = v.get<double>();
    if (!std::isfinite(d) || d < lo || d > hi) {
        why = std::string("\"") + key + "\" out of range";
        return false;
    }
    out = d;
    return true;
}

std::shared_ptr<Asset> LoadSkeletalFile(const std::string& file, const std::string& resourcePath) {
    OJson doc;
    std::string why;
    if (!ReadMediaJson(file, doc, why)) {
        Refuse("Skeleton data", file, why);
        return nullptr;
    }
    // The suffix only gives a first guess; a "kind" in the document overrides it. A file with the
    // skeleton suffix and "kind": "armature" therefore loads as ArmatureData.
    std::string kind = EndsWith(file, kArmatureSuffix) ? "armature" : "skeleton";
    if (doc.contains("kind")) {
        if (!doc["kind"].is_string()) {
            Refuse("Skeleton data", file, "\"kind\" must be \"skeleton\" or \"armature\"");
            return nullptr;
        }
        kind = doc["kind"].get<std::string>();
    }
    if (kind == "armature") {
        auto data = std::make_shared<ArmatureData>();
        if (!ParseArmatureData(doc, *data, why)) {
            Refuse("Armature data", file, why);
            return nullptr;
        }
        return Named(data, file, resourcePath);
    }
    if (kind == "skeleton") {
        auto data = std::make_shared<SkeletonDataAsset>();
        if (!ParseSkeletonData(doc, *data, why)) {
            Refuse("Skeleton data", file, why);
            return nullptr;
        }
        return Named(data, file, resourcePath);
    }
    Refuse("Skeleton data", file, "unknown kind (expected \"skeleton\" or \"armature\")");
    return nullptr;
}

std::shared_ptr<Asset> LoadVideoClipFile(const std::string& file, const std::string& resourcePath) {
    OJson doc;
    std::string why;
    double length = 0, rate = 30;
    bool ok = ReadMediaJson(file, doc, why);
    if (ok && !doc.contains("length")) {
        why = "expected { \"length\": seconds }";
        ok = false;
    }
    // Chaining on `ok` stops at the first failure, so `why` still holds that reason when it is
    // logged. An absent frame rate reads as 30.
    ok = ok && ReadMediaNumber(doc, "length", 0, kMaxMediaSeconds, 0, length, why) &&
         ReadMediaNumber(doc, "frameRate", 1, 1000, 30, rate, why);
    if (!ok) {
        Refuse("Video clip", file, why);
        return nullptr;
    }
    return Named(VideoClip::Create({}, length, rate), file, resourcePath);
}

std::shared_ptr<Asset> LoadTimelineFile(const std::string& file, const std::string& resourcePath) {
    OJson doc;
    std::string why;
    double duration = 0;
    bool ok = ReadMediaJson(file, doc, why);
    if (ok && !doc.contains("duration")) {
        why = "expected { \"duration\": seconds }";
        ok = false;
    }
    // A duration of 0 is accepted, but leaving it out was already refused above.
    ok = ok && ReadMediaNumber(doc, "duration", 0, kMaxMediaSeconds, 0, duration, why);
    if (!ok) {
        Refuse("Timeline", file, why);
        return nullptr;
    }
    return Named(TimelineAsset::Create({}, duration), file, resourcePath);
}

void RegisterMediaAssetKinds() {
    RegisterAssetKind({"skeleton", {kSkeletonSuffix}, LoadSkeletalFile});
    // Takes the skeleton suffix too, since such a file may declare itself an armature; both kinds
    // share one loader, which decides from the content.
    RegisterAssetKind({"armature", {kArmatureSuffix, kSkeletonSuffix}, LoadSkeletalFile});
    RegisterAssetKind({"video", {kVideoSuffix}, LoadVideoClipFile});
    RegisterAssetKind({"timeline", {kTimelineSuffix}, LoadTimelineFile});
}

}  // namespace engine
