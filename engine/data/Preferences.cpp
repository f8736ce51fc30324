/*
 * Keeps typed settings in memory, in insertion order, and mirrors them to one JSON file when the
 * store has a path. Getters read memory only; setters build an Entry and go through Put, which
 * checks the key, updates the map, emits a trace record and rewrites the whole file. Load fills
 * the map once at opening. A file it cannot fully use is renamed before anything is written in its
 * place, and if the rename fails, writable_ goes false and Save refuses to touch the file.
 */
#include "engine/data/Preferences.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/data/AppPaths.h"
#include "engine/data/FileIO.h"
#include "engine/data/Json.h"
#include "engine/data/JsonNumber.h"
#include "engine/log/Log.h"

namespace engine {

namespace {

constexpr int kFormatVersion = 1;
constexpr int kMaxAsideNames = 100;

// The process-wide store shared by Get and Install. A function-local static is built on first use,
// so it does not depend on the initialization order of other globals.
std::unique_ptr<Preferences>& Slot() {
    static std::unique_ptr<Preferences> store;
    return store;
}

std::string PathText(const std::filesystem::path& path) { return SanitizeUtf8(path.string()); }

bool PathTaken(const std::filesystem::path& path) {
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link also counts as taken.
    auto status = std::filesystem::symlink_status(path, ec);
    // An unknown status counts as taken: never rename over something we cannot see.
    return ec ? ec != std::errc::no_such_file_or_directory : std::filesystem::exists(status);
}

}  // namespace

std::unique_ptr<Preferences> Preferences::OpenFile(const std::filesystem::path& path) {
    auto store = std::make_unique<Preferences>();
    // The path must be set before Load, which reads from it and may rename the file there.
    store->path_ = path;
    store->Load();
    return store;
}

Preferences& Preferences::Get() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<Preferences>();
    return *slot;
}

void Preferences::Install(std::unique_ptr<Preferences> store) {
    // The previous store is destroyed here, so references obtained earlier from Get() must not be
    // used afterwards. Null installs an empty default store, so Get() has something to return.
    Slot() = store ? std::move(store) : std::make_unique<Preferences>();
}

void Preferences::InstallFileStore() {
    Install(OpenFile(std::filesystem::path(AppPaths::Get().PersistentDataPath()) / std::string(kFileName)));
}

bool Preferences::HasKey(std::string_view key) const { return entries_.Contains(std::string(key)); }

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
    const Entry* e = entries_.Find(std::string(key));
    // Types are not converted: a key stored as an int gives the default here and in GetFloat.
    return e && e->type == Type::String ? e->text : std::string(defaultValue);
}

int Preferences::GetInt(std::string_view key, int defaultValue) const {
    const Entry* e = entries_.Find(std::string(key));
    return e && e->type == Type::Int ? e->intValue : defaultValue;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) const {
    const Entry* e = entries_.Find(std::string(key));
    return e && e->type == Type::Float ? e->floatValue : defaultValue;
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    Entry e;
    e.type = Type::String;
    // The key is not checked until Put, so the warning below has to sanitize it before quoting it.
    if (IsValidUtf8(value)) {
        e.text = std::string(value);
    } else {
        // Stored as it will read back from the file.
        LogWarning("Preferences: value for key " + QuoteJsonString(SanitizeUtf8(key)) +
                   " is not valid UTF-8; malformed bytes stored as U+FFFD");
        e.text = SanitizeUtf8(value);
    }
    Put(key, std::move(e));
}

void Preferences::SetInt(std::string_view key, int value) {
    Entry e;
    e.type = Type::Int;
    e.intValue = value;
    Put(key, std::move(e));
}

void Preferences::SetFloat(std::string_view key, float value) {
    // Refused before Put, so an earlier value of the key stays and nothing is traced or written.
    if (!std::isfinite(value)) {
        // It has no form in the file and would make the next load reject the entry.
        LogError("Preferences: non-finite float for key " + QuoteJsonString(SanitizeUtf8(key)) + " refused");
        return;
    }
    Entry e;
    e.type = Type::Float;
    e.floatValue = value;
    Put(key, std::move(e));
}

void Preferences::Put(std::string_view key, Entry entry) {
    // A string value is repaired but a key is refused: replacing bad bytes could turn two
    // different keys into one.
    if (!IsValidUtf8(key)) {
        LogError("Preferences: a key that is not valid UTF-8 was refused");
        return;
    }
    // The record is filled before `entry` is moved into the map below.
    TraceRecord record = TraceRecord::object();
    record["key"] = std::string(key);
    switch (entry.type) {
        case Type::String: record["value"] = entry.text; break;
        case Type::Int: record["value"] = entry.intValue; break;
        // The double nearest the stored text, so the trace reads 0.1 rather than 0.10000000149011612.
        case Type::Float: {
            std::string text = FormatJsonFloat(entry.floatValue);
            // Starts as the plainly widened float, which remains if the text cannot be parsed.
            double shown = entry.floatValue;
            std::from_chars(text.data(), text.data() + text.size(), shown);
            record["value"] = shown;
            break;
        }
    }
    // Memory changes first, so a failed write loses nothing for this run. Setting an existing key
    // keeps its place in the file.
    entries_.Set(std::string(key), std::move(entry));
    Trace::Get().Emit("pref", std::move(record));
    WriteThrough();
}

void Preferences::DeleteKey(std::string_view key) {
    if (!IsValidUtf8(key)) {
        LogError("Preferences: a key that is not valid UTF-8 was refused");
        return;
    }
    // The trace record goes out even when the key was absent, but the file is rewritten only if
    // something was removed.
    bool removed = entries_.Erase(std::string(key));
    TraceRecord record = TraceRecord::object();
    record["key"] = std::string(key);
    record["value"] = nullptr;
    record["op"] = "delete";
    Trace::Get().Emit("pref", std::move(record));
    if (removed) WriteThrough();
}

void Preferences::DeleteAll() {
    entries_.Clear();
    TraceRecord record = TraceRecord::object();
    // A null key marks a record about the whole store rather than one entry.
    record["key"] = nullptr;
    record["value"] = nullptr;
    record["op"] = "deleteAll";
    Trace::Get().Emit("pref", std::move(record));
    WriteThrough();
}

bool Preferences::Save() {
    // A store without a file has nothing to write, which counts as success.
    if (!IsFileBacked()) return true;
    // MoveAside cleared the flag because the unusable file is still at path_; writing now would
    // destroy it.
    if (!writable_) {
        LogError("Preferences: not saved; " + PathText(path_) + " holds unreadable data that was not moved aside");
        return false;
    }
    std::string why;
    if (WriteFileAtomically(path_, FileText(), &why)) return true;
    // One line with the reason; the file keeps its last good content and the next change writes
    // the whole store again.
    LogError("Preferences: changes not saved (" + why + "); the stored file is unchanged and the next save tries again");
    return false;
}

void Preferences::WriteThrough() {
    if (!IsFileBacked()) return;
    // Save() logs the reason on failure; the value stays in memory for a later write.
    Save();
}

std::string Preferences::RawText(std::string_view key) const {
    const Entry* e = entries_.Find(std::string(key));
    // An absent key and a stored empty string both give empty text; HasKey tells them apart.
    if (!e) return {};
    switch (e->type) {
        case Type::String: return e->text;
        case Type::Int: return std::to_string(e->intValue);
        case Type::Float: return FormatJsonFloat(e->floatValue);
    }
    return {};
}

// Builds the form that Load expects, for example
// {"version":1,"entries":{"lives":{"type":"int","value":3}}}. The type is written beside the value
// because the number alone does not settle it: 3 would load as an int or as a float. Type names
// and version must match what Load tests, or the next start sets the file aside.
std::string Preferences::FileText() const {
    JsonWriter w;
    w.BeginObject();
    w.Key("version");
    w.Int(kFormatVersion);
    w.Key("entries");
    w.BeginObject();
    for (const auto& [key, e] : entries_) {
        w.Key(key);
        w.BeginObject();
        w.Key("type");
        switch (e.type) {
            case Type::String:
                w.String("string");
                w.Key("value");
                w.String(e.text);
                break;
            case Type::Int:
                w.String("int");
                w.Key("value");
                w.Int(e.intValue);
                break;
            case Type::Float:
                w.String("float");
                w.Key("value");
                w.Float(e.floatValue);
                break;
        }
        w.EndObject();
    }
    w.EndObject();
    w.EndObject();
    return w.Take();
}

// Renames the file at path_ so that its content survives later saves, and returns true once path_
// is free. For a file named p it tries p.corrupt, then p.corrupt.1 up to p.corrupt.99, and takes
// the first free name, so earlier copies are kept. `why` continues the log sentence after the
// path.
bool Preferences::MoveAside(std::string_view why) {
    std::filesystem::path aside;
    for (int i = 0; i < kMaxAsideNames; ++i) {
        std::filesystem::path candidate = path_;
        candidate += ".corrupt";
        if (i > 0) candidate += "." + std::to_string(i);
        if (!PathTaken(candidate)) {
            aside = candidate;
            break;
        }
    }
    std::error_code ec;
    if (!aside.empty()) std::filesystem::rename(path_, aside, ec);
    // `ec` stays clear when no free name was found, because no rename was tried, so both
    // conditions are needed.
    if (aside.empty() || ec) {
        writable_ = false;
        LogError("Preferences file " + PathText(path_) + " " + std::string(why) +
                 "; it could not be moved aside (" + (aside.empty() ? "no free name" : ec.message()) +
                 "), so preferences stay in memory only this run");
        return false;
    }
    LogError("Preferences file " + PathText(path_) + " " + std::string(why) + "; kept as " + PathText(aside));
    return true;
}

void Preferences::Load() {
    std::string text;
    switch (ReadFileCapped(path_, kMaxFileBytes, text)) {
        // No file yet is a normal start: the store stays empty and writable.
        case FileReadResult::Missing: return;
        case FileReadResult::TooLarge:
            MoveAside("is larger than " + std::to_string(kMaxFileBytes) + " bytes; starting empty");
            return;
        case FileReadResult::Failed: MoveAside("cannot be read; starting empty"); return;
        case FileReadResult::Ok: break;
    }

    nlohmann::ordered_json root;
    if (JsonParseResult r = ParseUntrustedJson(text, root, {.maxDepth = kMaxJsonDepth, .maxBytes = kMaxFileBytes}); !r) {
        MoveAside(r.error == JsonError::Malformed ? "is not valid JSON (" + r.message + "); starting empty"
                                                  : "is refused: " + r.message + "; starting empty");
        return;
    }
    auto version = root.is_object() ? root.find("version") : root.end();
    auto entries = root.is_object() ? root.find("entries") : root.end();
    // The order of these tests matters: each iterator is compared with end() before it is
    // dereferenced.
    if (!root.is_object() || version == root.end() || *version != kFormatVersion || entries == root.end() ||
        !entries->is_object()) {
        MoveAside("is not a preferences file of version " + std::to_string(kFormatVersion) + "; starting empty");
        return;
    }

    int malformed = 0;
    // Entries are judged one by one, so a bad one is counted and skipped while the rest still
    // load.
    for (auto it = entries->begin(); it != entries->end(); ++it) {
        const auto& item = it.value();
        auto type = item.is_object() ? item.find("type") : item.end();
        auto value = item.is_object() ? item.find("value") : item.end();
        if (type == item.end() || value == item.end() || !type->is_string()) {
            ++malformed;
            continue;
        }
        Entry e;
        const std::string& typeName = type->get_ref<const std::string&>();
        if (typeName == "string" && value->is_string()) {
            e.type = Type::String;
            e.text = value->get<std::string>();
        } else if (typeName == "int" && value->is_number_integer() && JsonToNumber(*value, e.intValue) == NumberError::None) {
            e.type = Type::Int;
        } else if (typeName == "float" && JsonToNumber(*value, e.floatValue) == NumberError::None) {
            e.type = Type::Float;
        } else {
            ++malformed;
            continue;
        }
        // Goes to the map directly rather than through Put, which would emit a trace record and
        // rewrite the file for each loaded entry.
        entries_.Set(it.key(), std::move(e));
    }
    if (malformed > 0) {
        // The next write would drop the bad entries, so the original goes aside first; the good
        // entries are written back at once so they survive even if nothing is set this run.
        if (MoveAside("has " + std::to_string(malformed) + " malformed entries; the other " +
                      std::to_string(entries_.Size()) + " were loaded"))
            Save();
    }
}

}  // namespace engine
