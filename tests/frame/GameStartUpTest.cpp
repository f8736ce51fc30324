/*
 * Checks that startup keeps preferences in the app's persistent data folder, and that a stored
 * value is read back after a simulated restart.
 */
#include "frame/GameStartUp.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/data/AppPaths.h"
#include "engine/data/Preferences.h"
#include "tests/support/TestPaths.h"

namespace {

TEST(GameStartUpTest, PreferencesGoToTheSavedDataFolderAndSurviveARestart) {
    namespace fs = std::filesystem;
    fs::path dir = UniqueTestPath("pp_gamestartup_");
    // Starts without the folder, so the file found below must come from this run.
    fs::remove_all(dir);
    engine::AppPaths::Reset();
    engine::AppPaths::Get().SetPersistentDataPath(dir.string());
    GameStartUp();
    engine::Preferences::Get().SetString("data", "{\"PlayCount\":3}");
    EXPECT_TRUE(fs::exists(dir / engine::Preferences::kFileName));
    // A second start reads what the first one stored.
    engine::Preferences::Install(nullptr);
    // With the store uninstalled, the value has to come from the file.
    GameStartUp();
    EXPECT_EQ(engine::Preferences::Get().GetString("data"), "{\"PlayCount\":3}");
    engine::Preferences::Install(nullptr);
    engine::AppPaths::Reset();
    fs::remove_all(dir);
}

}  // namespace
