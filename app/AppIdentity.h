// The application's identity: package, product name, version and the folder
// of its saved data. Installed as the defaults of engine::AppInfo.
#pragma once

namespace app {

inline constexpr const char* kIdentifier = "com.example.pretendplay";
inline constexpr const char* kProductName = "Pretend Play";
inline constexpr const char* kVersion = "0.0.1";
inline constexpr const char* kDataFolder = "pretend-play";

// Makes the identity what AppInfo::Reset returns to. Before main runs it is
// also applied, so a run starts with it.
void InstallAppIdentity();

}  // namespace app
