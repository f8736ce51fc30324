// Data files of the media stand-ins and their asset kinds:
//
//   "skeleton"  .skel.json            track-based skeleton data
//   "armature"  .arm.json, .skel.json armature data (a .skel.json says "kind": "armature")
//   "video"     .video.json           { "length": seconds, "frameRate": n }
//   "timeline"  .timeline.json        { "duration": seconds }
//
// A .skel.json is read by its "kind" field ("skeleton" when absent), so one
// suffix serves both runtimes. Bad input logs one error line and loads nothing.
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/asset/Asset.h"

namespace engine {

inline constexpr const char* kSkeletonSuffix = ".skel.json";
inline constexpr const char* kArmatureSuffix = ".arm.json";
inline constexpr const char* kVideoSuffix = ".video.json";
inline constexpr const char* kTimelineSuffix = ".timeline.json";

// Longest accepted data file and longest name inside one.
inline constexpr std::uintmax_t kMaxMediaFileBytes = 1u << 20;
inline constexpr std::size_t kMaxMediaNameLength = 256;
inline constexpr double kMaxMediaSeconds = 24 * 3600;

// Reads a data file as JSON keeping key order; on failure `why` says what is wrong.
bool ReadMediaJson(const std::string& file, nlohmann::ordered_json& out, std::string& why);

// A finite number in [lo, hi] at `key`, or `fallback` when the key is absent.
bool ReadMediaNumber(const nlohmann::ordered_json& obj, const char* key, double lo, double hi,
                     double fallback, double& out, std::string& why);
// A name fit for a log line and a lookup: non-empty, bounded, no control characters.
bool IsMediaName(const std::string& name);

// Walks doc["animations"] (name → { "duration": seconds, ... }) in file order,
// checking the map, its size, each name and duration; `each` reads the rest of
// an entry and returns false with `why` set to refuse it. `shape` describes the
// expected form for the error text.
bool ReadMediaAnimations(const nlohmann::ordered_json& doc, const char* shape, std::string& why,
                         const std::function<bool(const std::string& name, const nlohmann::ordered_json& entry,
                                                  double duration, std::string& why)>& each);

// Loaders of the kinds above; they take the full file path and the resource path.
std::shared_ptr<Asset> LoadSkeletalFile(const std::string& file, const std::string& resourcePath);
std::shared_ptr<Asset> LoadVideoClipFile(const std::string& file, const std::string& resourcePath);
std::shared_ptr<Asset> LoadTimelineFile(const std::string& file, const std::string& resourcePath);

// Registers the four kinds with the resource loader (idempotent).
void RegisterMediaAssetKinds();

}  // namespace engine
