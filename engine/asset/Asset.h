// Assets loaded by resource path: templates, text, audio clips, pictures,
// data files of the media stand-ins. Repeated loads return the same asset.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Asset {
public:
    virtual ~Asset() = default;
    std::string name;  // file name without folder and suffix
    std::string path;  // resource path, no suffix
};

class TextAsset : public Asset {
public:
    std::string text;
    const std::string& bytes() const { return text; }
};

// One kind of asset: the file suffixes it is stored under and its loader.
// The loader gets the full file path and the resource path; it returns none
// (with a log line) on bad input.
struct AssetKind {
    std::string kind;                   // "template", "text", "clip", ...
    std::vector<std::string> suffixes;  // tried in order, e.g. ".wav", ".clip.json"
    std::function<std::shared_ptr<Asset>(const std::string& file, const std::string& resourcePath)> load;
};

// Registers a kind with the resource loader (idempotent by kind name).
void RegisterAssetKind(AssetKind kind);

}  // namespace engine
