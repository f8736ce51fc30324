#include "app/AppIdentity.h"

#include "engine/data/AppInfo.h"

namespace app {

void InstallAppIdentity() {
    engine::AppInfo info;
    info.identifier = kIdentifier;
    info.productName = kProductName;
    info.version = kVersion;
    info.dataFolder = kDataFolder;
    engine::AppInfo::SetDefaults(info);
}

namespace {

// Before main, so every AppInfo::Reset of a run (and of the tests) lands on the identity.
const bool kInstalled = (InstallAppIdentity(), engine::AppInfo::Reset(), true);

}  // namespace

}  // namespace app
