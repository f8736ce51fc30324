// Where the application keeps its files. Settable so tests and tools can point them elsewhere.
#pragma once

#include <optional>
#include <string>

namespace engine {

class AppPaths {
public:
    static AppPaths& Get();
    // Forgets every setting (tests).
    static void Reset();

    // Folder for saved data (preferences, caches). Default: $XDG_DATA_HOME, else ~/.local/share, plus
    // "/" and AppInfo's dataFolder. Created on first use; a failure to create it is logged once.
    const std::string& PersistentDataPath();
    void SetPersistentDataPath(std::string path);

    // Folder of the application's own read-only data. Default: the folder of the running executable.
    const std::string& DataPath();
    void SetDataPath(std::string path);

    // The default persistent folder from the environment, without creating it.
    static std::string DefaultPersistentDataPath();

private:
    std::optional<std::string> persistent_;
    std::optional<std::string> data_;
    bool persistentReady_ = false;
};

}  // namespace engine
