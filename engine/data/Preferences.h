// The persistent key-value store (the save record lives in it under "data").
//
// Each key holds one typed value: a string, an int or a float. A getter of another type than the one
// stored returns its default, as for a missing key. Every set and delete is recorded in the trace as
// kind "pref".
//
// File back end: the whole store is one file, rewritten atomically after each change (temp file beside
// it, fsync, rename). Its format, written by the compact JSON writer so floats read back exactly:
//   {"version":1,"entries":{"<key>":{"type":"string","value":"..."},
//                           "<key>":{"type":"int","value":1},
//                           "<key>":{"type":"float","value":0.5}}}
// with entries in insertion order. A file that cannot be read or parsed is moved aside to
// "prefs.json.corrupt" (or ".corrupt.1", ... when that name is taken) and the store starts empty; when it
// cannot be moved aside the store stays in memory only, so the user's file is never overwritten.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/data/OrderedMap.h"

namespace engine {

class Preferences {
public:
    static constexpr std::string_view kFileName = "prefs.json";
    // Largest preferences file that is loaded; a larger one is treated as corrupt.
    static constexpr std::size_t kMaxFileBytes = 32u * 1024u * 1024u;

    // In memory only.
    Preferences() = default;
    // Loads `path` now (a missing file is an empty store) and writes it through on every change.
    static std::unique_ptr<Preferences> OpenFile(const std::filesystem::path& path);

    // The process-wide store that game code uses. Until one is installed it is an in-memory store.
    // Do not keep the reference across Install.
    static Preferences& Get();
    // Replaces the process-wide store; null installs a fresh in-memory one.
    static void Install(std::unique_ptr<Preferences> store);
    // Installs a file store at prefs.json under AppPaths' persistent data folder.
    static void InstallFileStore();

    bool HasKey(std::string_view key) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the file now; true for an in-memory store. Sets already write through, so this only
    // matters after a failed write.
    bool Save();

    // The stored value as text: a string as is, numbers in their JSON form; empty for a missing key.
    std::string RawText(std::string_view key) const;

    bool IsFileBacked() const { return !path_.empty(); }
    const std::filesystem::path& FilePath() const { return path_; }

private:
    enum class Type { String, Int, Float };
    struct Entry {
        Type type = Type::String;
        std::string text;
        int intValue = 0;
        float floatValue = 0.0f;
    };

    void Put(std::string_view key, Entry entry);
    void WriteThrough();
    void Load();
    bool MoveAside(std::string_view why);
    std::string FileText() const;

    OrderedMap<std::string, Entry> entries_;
    std::filesystem::path path_;
    // False when a corrupt file could not be moved aside: writing would destroy it.
    bool writable_ = true;
};

}  // namespace engine
