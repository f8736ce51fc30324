/*
 * Get copies the defaults into the current settings on its first call, so SetDefaults before then
 * also sets the starting values.
 */
#include "engine/data/AppInfo.h"

namespace engine {

namespace {

AppInfo& Defaults() {
    static AppInfo defaults;
    return defaults;
}

}  // namespace

AppInfo& AppInfo::Get() {
    static AppInfo info = Defaults();
    return info;
}

void AppInfo::Reset() { Get() = Defaults(); }

void AppInfo::SetDefaults(const AppInfo& defaults) { Defaults() = defaults; }

}  // namespace engine
