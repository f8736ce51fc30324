// What the application and the device say about themselves. Plain settings: tests and the start-up
// code assign the fields directly.
#pragma once

#include <string>

namespace engine {

struct AppInfo {
    static AppInfo& Get();
    // Back to the defaults below (tests).
    static void Reset();

    std::string platform = "Android";
    bool isEditor = false;
    // The package identifier, as in store links.
    std::string identifier = "com.example.pretendplay";
    std::string productName = "Pretend Play";
    std::string version = "0.0.1";
    // A language name: "Chinese", "ChineseSimplified", "ChineseTraditional", "English", ...
    std::string systemLanguage = "English";
    std::string deviceModel = "Headless";
};

}  // namespace engine
