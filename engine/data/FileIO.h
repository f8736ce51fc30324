// File helpers for data that must survive a crash: atomic replacement and capped reads.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Writes `bytes` to "<path>.tmp" beside the target, flushes it to disk, renames it over `path` and
// syncs the folder, so a reader sees either the old file or the new one, never a torn one. Creates
// missing parent folders. Returns false on failure, the old file then untouched, and logs an error
// naming the reason, or leaves the reason in `why` for the caller to log when `why` is given.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string* why = nullptr);

enum class FileReadResult { Ok, Missing, TooLarge, Failed };

// Reads a whole regular file of at most maxBytes into `out` (untouched unless Ok). Logs nothing; on
// Failed, `why` (when given) says what went wrong. A FIFO, device or folder is refused without blocking.
FileReadResult ReadFileCapped(const std::filesystem::path& path, std::size_t maxBytes, std::string& out,
                              std::string* why = nullptr);

}  // namespace engine
