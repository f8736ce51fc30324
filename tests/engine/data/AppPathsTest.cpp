/*
 * Checks where the persistent and data folders are placed, and that overrides and app information
 * go back to their defaults on Reset. The environment guard sets the variables that the default
 * path is computed from, while the fixture supplies a temporary folder to point them at. Since the
 * paths live in process-wide state, the fixture resets it before and after each of its tests.
 */
#include "engine/data/AppPaths.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/data/AppInfo.h"

namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one test and restores it afterwards.
class ScopedEnv {
public:
    // The old value is copied before setenv, because the pointer from getenv may not survive the
    // change. A null value removes the variable for the guard's lifetime.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    // Pointer only, so the name must outlive the guard; the callers pass literals.
    const char* name_;
    std::optional<std::string> old_;
};

class DataAppPaths : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so it needs a writable buffer. On failure
        // ASSERT leaves before dir_ is set, and TearDown gets an empty path.
        std::string templ = (fs::temp_directory_path() / "pp-paths-XXXXXX").string();
        ASSERT_NE(::mkdtemp(templ.data()), nullptr);
        dir_ = templ;
        engine::AppPaths::Reset();
    }
    void TearDown() override {
        engine::AppPaths::Reset();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path dir_;
};

TEST_F(DataAppPaths, PersistentFolderFollowsTheEnvironmentAndIsCreatedOnUse) {
    ScopedEnv xdg("XDG_DATA_HOME", (dir_ / "xdg").c_str());
    const std::string expected = (dir_ / "xdg" / "pretend-play").string();
    EXPECT_EQ(engine::AppPaths::DefaultPersistentDataPath(), expected);
    EXPECT_FALSE(fs::exists(expected));
    EXPECT_EQ(engine::AppPaths::Get().PersistentDataPath(), expected);
    EXPECT_TRUE(fs::is_directory(expected));
}

TEST_F(DataAppPaths, HomeIsUsedWithoutAnAbsoluteXdgSetting) {
    ScopedEnv home("HOME", dir_.c_str());
    // Unset, empty and relative values must all fall back to HOME. The inner guard ends with each
    // pass, so the next one starts from the original setting.
    for (const char* xdg : {static_cast<const char*>(nullptr), "", "relative/dir"}) {
        ScopedEnv x("XDG_DATA_HOME", xdg);
        EXPECT_EQ(engine::AppPaths::DefaultPersistentDataPath(), (dir_ / ".local/share/pretend-play").string());
    }
}

TEST_F(DataAppPaths, SettingsOverrideAndResetRestores) {
    auto& paths = engine::AppPaths::Get();
    paths.SetPersistentDataPath((dir_ / "p").string());
    paths.SetDataPath((dir_ / "d").string());
    EXPECT_EQ(paths.PersistentDataPath(), (dir_ / "p").string());
    EXPECT_TRUE(fs::is_directory(dir_ / "p"));
    EXPECT_EQ(paths.DataPath(), (dir_ / "d").string());
    engine::AppPaths::Reset();
    EXPECT_NE(engine::AppPaths::Get().DataPath(), (dir_ / "d").string());
    EXPECT_FALSE(engine::AppPaths::Get().DataPath().empty());
}

TEST(DataAppInfo, DefaultsAndReset) {
    auto& info = engine::AppInfo::Get();
    info.systemLanguage = "ChineseSimplified";
    info.isEditor = true;
    engine::AppInfo::Reset();
    EXPECT_EQ(engine::AppInfo::Get().platform, "Android");
    EXPECT_FALSE(engine::AppInfo::Get().isEditor);
    EXPECT_EQ(engine::AppInfo::Get().systemLanguage, "English");
    EXPECT_EQ(engine::AppInfo::Get().version, "0.0.1");
    EXPECT_FALSE(engine::AppInfo::Get().identifier.empty());
}

}  // namespace
