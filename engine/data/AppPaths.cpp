/*
 * Works out the folders for saved data and for the application's own data when they are first
 * asked for, then keeps the answers. A path given through a setter takes the place of the computed
 * one, and Reset drops both kinds so the next query computes them again.
 */
#include "engine/data/AppPaths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/data/AppInfo.h"
#include "engine/data/Json.h"
#include "engine/log/Log.h"

namespace engine {

namespace {

// An unset variable and an empty one both give false, so the caller moves on to its next choice.
bool IsAbsoluteSetting(const char* value) { return value != nullptr && value[0] == '/'; }

}  // namespace

AppPaths& AppPaths::Get() {
    static AppPaths paths;
    return paths;
}

void AppPaths::Reset() { Get() = AppPaths(); }

std::string AppPaths::DefaultPersistentDataPath() {
    const std::string& folder = AppInfo::Get().dataFolder;
    // Relative values are ignored, as the base-directory convention asks.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); IsAbsoluteSetting(xdg))
        return std::string(xdg) + "/" + folder;
    if (const char* home = std::getenv("HOME"); IsAbsoluteSetting(home))
        return std::string(home) + "/.local/share/" + folder;
    std::error_code ec;
    std::filesystem::path tmp = std::filesystem::temp_directory_path(ec);
    if (ec) tmp = "/tmp";
    return (tmp / folder).string();
}

const std::string& AppPaths::PersistentDataPath() {
    // The default is kept once computed, so a later change of dataFolder has no effect here until
    // Reset.
    if (!persistent_) persistent_ = DefaultPersistentDataPath();
    if (!persistentReady_) {
        // Set before the attempt, so a failed creation is not retried until a new path is set or
        // Reset is called.
        persistentReady_ = true;
        std::error_code ec;
        std::filesystem::create_directories(*persistent_, ec);
        if (ec) LogError("Cannot create the persistent data folder " + SanitizeUtf8(*persistent_) + ": " + ec.message());
    }
    return *persistent_;
}

void AppPaths::SetPersistentDataPath(std::string path) {
    persistent_ = std::move(path);
    persistentReady_ = false;
}

const std::string& AppPaths::DataPath() {
    if (!data_) {
        std::error_code ec;
        std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
        // The added name stands in for the executable's and is stripped by parent_path below: in
        // /work this gives /work/app, then /work.
        if (ec || exe.empty()) exe = std::filesystem::current_path(ec) / "app";
        data_ = exe.parent_path().string();
    }
    return *data_;
}

void AppPaths::SetDataPath(std::string path) { data_ = std::move(path); }

}  // namespace engine
