#include "frame/GameStartUp.h"

#include "engine/data/AppPaths.h"
#include "engine/data/Preferences.h"
#include "engine/log/Log.h"

void GameStartUp() {
    // The folder first: the store opens its file there and writes through.
    const std::string& folder = engine::AppPaths::Get().PersistentDataPath();
    engine::LogInfo("GameStartUp: saved data in " + folder);
    engine::Preferences::InstallFileStore();
}
