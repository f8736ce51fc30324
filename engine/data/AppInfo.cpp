#include "engine/data/AppInfo.h"

namespace engine {

AppInfo& AppInfo::Get() {
    static AppInfo info;
    return info;
}

void AppInfo::Reset() { Get() = AppInfo(); }

}  // namespace engine
