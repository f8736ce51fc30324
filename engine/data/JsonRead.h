// Reading JSON that comes from outside the program (scenario files, scenes, templates, the save
// record, preferences, feeds): one policy for all of them.
//
// - The text is refused above a size cap before parsing, and a document nested deeper than a depth
//   cap stops the parser at that depth, so no later walk over the DOM can run out of stack.
// - The DOM is built without deep copies (ordered objects are collected and moved in once, instead of
//   growing a vector of const-keyed pairs that copies its members on every reallocation); a repeated
//   key keeps its first position and its last value, as nlohmann's own parser does.
// - Messages quote at most a short preview of a bad value (JsonPreview), never a whole dump().
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Deepest nesting of arrays and objects accepted (the root container is level 1).
inline constexpr int kMaxJsonDepth = 256;
// Largest JSON text parsed.
inline constexpr std::size_t kMaxJsonTextBytes = 64u * 1024u * 1024u;

struct JsonLimits {
    int maxDepth = kMaxJsonDepth;
    std::size_t maxBytes = kMaxJsonTextBytes;
};

enum class JsonError { None, Unreadable, TooLarge, TooDeep, Malformed };

struct JsonParseResult {
    JsonError error = JsonError::None;
    // One line, without the name of the source: "nested deeper than the 256-level cap", ...
    std::string message;
    explicit operator bool() const { return error == JsonError::None; }
};

// Parses `text` under `limits`. On failure `out` is left untouched.
JsonParseResult ParseUntrustedJson(std::string_view text, nlohmann::json& out, const JsonLimits& limits = {});
JsonParseResult ParseUntrustedJson(std::string_view text, nlohmann::ordered_json& out, const JsonLimits& limits = {});

// Reads a regular file (never blocks on a FIFO or device) of at most limits.maxBytes and parses it.
JsonParseResult ReadUntrustedJsonFile(const std::filesystem::path& file, nlohmann::json& out, const JsonLimits& limits = {});
JsonParseResult ReadUntrustedJsonFile(const std::filesystem::path& file, nlohmann::ordered_json& out,
                                      const JsonLimits& limits = {});

// Compact JSON text of `value`, cut after about maxChars characters ("..." marks the cut). Costs
// O(maxChars) whatever the size or depth of the value.
inline constexpr std::size_t kJsonPreviewChars = 48;
std::string JsonPreview(const nlohmann::json& value, std::size_t maxChars = kJsonPreviewChars);
std::string JsonPreview(const nlohmann::ordered_json& value, std::size_t maxChars = kJsonPreviewChars);

}  // namespace engine
