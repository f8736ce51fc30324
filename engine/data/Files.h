// Whole-file access for game data: existence, capped reads, atomic writes,
// deletion, and folder listing. Paths are plain file-system paths. Failures log
// one line and return the empty value; nothing here throws.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using Bytes = std::vector<std::uint8_t>;

// Reads larger than this fail unless a caller asks for more.
inline constexpr std::size_t kDefaultFileReadCap = 64u * 1024u * 1024u;

struct File {
    // A regular file (not a folder) at `path`.
    static bool Exists(const std::string& path);
    // Empty (with a log line) when missing, unreadable or over `maxBytes`.
    static Bytes ReadAllBytes(const std::string& path, std::size_t maxBytes = kDefaultFileReadCap);
    static std::string ReadAllText(const std::string& path, std::size_t maxBytes = kDefaultFileReadCap);
    // Always replaces the whole file atomically, so a shorter write leaves no stale
    // tail and a crash leaves the old file; parent folders are created. False on failure.
    static bool WriteAllBytes(const std::string& path, const Bytes& bytes);
    static bool WriteAllText(const std::string& path, std::string_view text);
    // A missing file is not an error; a folder is refused with a log line.
    static bool Delete(const std::string& path);
};

struct Directory {
    static bool Exists(const std::string& path);
    // Creates the folder and any missing parents; true when it exists afterwards.
    static bool CreateDirectory(const std::string& path);
    // Regular files directly inside `dir` whose names match `pattern` ('*' and '?'
    // wildcards), as "dir/name", sorted by name. Empty when the folder is missing.
    static std::vector<std::string> GetFiles(const std::string& dir, const std::string& pattern = "*");
};

}  // namespace engine
