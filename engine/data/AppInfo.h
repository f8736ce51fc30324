// What the application and the device say about themselves. Plain settings: tests and the start-up
// code assign the fields directly. The application gives its own identity through SetDefaults.
#pragma once

#include <string>

namespace engine {

struct AppInfo {
    static AppInfo& Get();
    // Back to the defaults: those given to SetDefaults, else the ones below (tests).
    static void Reset();
    // Makes `defaults` what Reset returns to; the current settings stay until then.
    static void SetDefaults(const AppInfo& defaults);

    std::string platform = "Android";
    bool isEditor = false;
    // The package identifier, as in store links.
    std::string identifier = "com.example.app";
    std::string productName = "App";
    std::string version = "0.0.0";
    // The folder name of the application's saved data (AppPaths).
    std::string dataFolder = "app";
    // A language name: "Chinese", "ChineseSimplified", "ChineseTraditional", "English", ...
    std::string systemLanguage = "English";
    std::string deviceModel = "Headless";
};

}  // namespace engine
