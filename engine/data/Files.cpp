/*
 * Wraps std::filesystem and the FileIO.h helpers so that callers get a plain value and a log line
 * instead of an error code. Both reads pass through ReadCapped, which turns a FileReadResult into
 * a message, and both writes end in WriteFileAtomically. The functions share no state, so they can
 * be called in any order.
 */
#include "engine/data/Files.h"

#include <fnmatch.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/data/FileIO.h"
#include "engine/data/Json.h"
#include "engine/log/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Paths may hold bytes that are not UTF-8. Only the log text is cleaned; the file calls still get
// the original bytes.
std::string Shown(const std::string& path) { return SanitizeUtf8(path); }

// `what` names the public method for the log line. `out` changes only when this returns true.
bool ReadCapped(const char* what, const std::string& path, std::size_t maxBytes, std::string& out) {
    switch (ReadFileCapped(path, maxBytes, out)) {
    case FileReadResult::Ok: return true;
    case FileReadResult::Missing: LogError(std::string(what) + ": no file " + Shown(path)); break;
    case FileReadResult::TooLarge:
        LogError(std::string(what) + ": " + Shown(path) + " is larger than " + std::to_string(maxBytes) + " bytes");
        break;
    case FileReadResult::Failed: LogError(std::string(what) + ": cannot read " + Shown(path)); break;
    }
    return false;
}

}  // namespace

bool File::Exists(const std::string& path) {
    std::error_code ec;
    // With an error code passed in, a failed query gives false rather than an exception, so an
    // unreachable path counts as absent.
    return !path.empty() && fs::is_regular_file(path, ec);
}

Bytes File::ReadAllBytes(const std::string& path, std::size_t maxBytes) {
    std::string text;
    // An empty file and a failed read both give an empty result; only the log line tells them
    // apart.
    if (!ReadCapped("File.ReadAllBytes", path, maxBytes, text)) return {};
    return Bytes(text.begin(), text.end());
}

std::string File::ReadAllText(const std::string& path, std::size_t maxBytes) {
    std::string text;
    if (!ReadCapped("File.ReadAllText", path, maxBytes, text)) return {};
    return text;
}

bool File::WriteAllBytes(const std::string& path, const Bytes& bytes) {
    // The view carries the size, so zero bytes inside the data are written too.
    return WriteAllText(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool File::WriteAllText(const std::string& path, std::string_view text) {
    if (path.empty()) {
        LogError("File.Write: empty path");
        return false;
    }
    // No `why` is passed, so WriteFileAtomically logs its own failure and a second line here would
    // repeat it.
    return WriteFileAtomically(path, text);
}

bool File::Delete(const std::string& path) {
    std::error_code ec;
    // This check must come before the removal, because fs::remove also deletes an empty folder.
    if (Directory::Exists(path)) {
        LogError("File.Delete: " + Shown(path) + " is a folder");
        return false;
    }
    fs::remove(path, ec);
    // For a missing file fs::remove returns false but leaves `ec` clear, so the error code is
    // tested and not the return value.
    if (ec) {
        LogError("File.Delete: cannot delete " + Shown(path) + ": " + ec.message());
        return false;
    }
    return true;
}

bool Directory::Exists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

bool Directory::CreateDirectory(const std::string& path) {
    if (path.empty()) {
        LogError("Directory.CreateDirectory: empty path");
        return false;
    }
    std::error_code ec;
    fs::create_directories(path, ec);
    // create_directories returns false when the folder is already there, so success is judged by
    // the error code and the folder's presence.
    if (ec || !Exists(path)) {
        LogError("Directory.CreateDirectory: cannot create " + Shown(path) + (ec ? ": " + ec.message() : ""));
        return false;
    }
    return true;
}

std::vector<std::string> Directory::GetFiles(const std::string& dir, const std::string& pattern) {
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    if (ec) {
        LogWarning("Directory.GetFiles: no folder " + Shown(dir));
        return {};
    }
    for (const auto& entry : it) {
        std::error_code typeEc;
        // An entry whose type cannot be read, for example one deleted during the listing, is
        // skipped.
        if (!entry.is_regular_file(typeEc)) continue;
        std::string name = entry.path().filename().string();
        // FNM_PERIOD means a leading dot must be matched explicitly: "*" skips ".a.json", while
        // ".*" finds it.
        if (::fnmatch(pattern.c_str(), name.c_str(), FNM_PERIOD) == 0) names.push_back(std::move(name));
    }
    // Directory order is unspecified, so sorting makes the result repeatable. The order is by byte
    // value: "10" comes before "2", and "B" before "a".
    std::sort(names.begin(), names.end());
    std::vector<std::string> out;
    out.reserve(names.size());
    for (const auto& n : names) out.push_back((fs::path(dir) / n).string());
    return out;
}

}  // namespace engine
